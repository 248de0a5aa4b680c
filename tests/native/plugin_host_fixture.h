// A NeoBook of the test's own for the editor actions: variables with a log of
// every set, a version probe and the object windows the host claims to have.
// Natively the editors stay windowless; under Wine the objects are real windows.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugin/editor_registry.h"
#include "plugin/host_interface.h"
#include "plugin/host_strings.h"

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#endif

namespace ostrel::testing {

// The window of the host's object `index` (0 or 1): any number natively, where
// nothing makes windows; under Wine a real (hidden) window, kept for the process.
inline uintptr_t ObjectHandle(int index) {
#ifdef _WIN32
  static const HWND windows[2] = {
      CreateWindowExA(0, "STATIC", "Object 1", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                      nullptr, nullptr),
      CreateWindowExA(0, "STATIC", "Object 2", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                      nullptr, nullptr)};
  return reinterpret_cast<uintptr_t>(windows[index]);
#else
  return index == 0 ? 0x1234 : 0x1238;
#endif
}

// The handle as the host answers request 7, in decimal or in the "$" form.
inline std::string HandleText(uintptr_t handle, bool dollar = false) {
  if (!dollar) return std::to_string(handle);
  char text[16];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(handle));
  return text;
}

struct FakeHost {
  std::map<std::string, std::string> Variables;
  std::vector<std::pair<std::string, std::string>> Sets;  // every HostSetVariable call
  bool AnswersVersion = true;
  std::map<std::string, std::string> ObjectWindows;  // name -> text of request 7
  int Requests = 0;
  // What the host does when a variable is set or a request is made (NeoBook
  // may run a script then).
  std::function<void(const std::string& name)> OnSet;
  std::function<void(int32_t code)> OnRequest;
};

inline FakeHost* g_fakeHost = nullptr;

inline void OSTREL_REGISTER FakeSetVariable(const char* name, const char* value) {
  g_fakeHost->Variables[name] = value;
  g_fakeHost->Sets.emplace_back(name, value);
  if (g_fakeHost->OnSet) g_fakeHost->OnSet(name);
}

inline void OSTREL_REGISTER FakeGetVariable(const char* name, char** slot) {
  *slot = g_fakeHost->Variables[name].data();
}

inline bool AnswerFakeRequest(int32_t code, char** slot) {
  if (code == kRequestVersionProbe) {
    if (g_fakeHost->AnswersVersion) SetHostString(slot, "5.8.7");
    return true;
  }
  if (code == kRequestObjectWindow) {
    auto found = g_fakeHost->ObjectWindows.find(*slot ? *slot : "");
    SetHostString(slot, found == g_fakeHost->ObjectWindows.end() ? "0" : found->second);
    return true;
  }
  return false;
}

inline bool OSTREL_REGISTER FakeInterfaceRequest(int32_t code, char** slot) {
  ++g_fakeHost->Requests;
  const bool answer = AnswerFakeRequest(code, slot);
  if (g_fakeHost->OnRequest) g_fakeHost->OnRequest(code);
  return answer;
}

class PluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fakeHost = &host;
    ResetHostInterface();
    HostSetVariable = FakeSetVariable;
    HostGetVariable = FakeGetVariable;
    HostInterfaceRequest = FakeInterfaceRequest;
    host.ObjectWindows = {{"Rectangle1", HandleText(ObjectHandle(0))},
                          {"Rectangle2", HandleText(ObjectHandle(1), true)},
                          {"\xCF\xF0\xFF\xEC", HandleText(ObjectHandle(1))}};  // "Прям" in Windows-1251
  }
  void TearDown() override {
    // Editors attached by a test go with it; the registry itself stays, as in
    // the module.
    if (EditorList* list = AttachedEditors()) list->clear();
    ResetHostInterface();
    g_fakeHost = nullptr;
  }

  template <size_t N>
  static bool Run(bool (*action)(ActionParameters), const char* const (&parameters)[N]) {
    return action(ActionParameters(parameters, N));
  }
  bool Create(const char* name, const char* rows = "16", const char* columns = "4",
              const char* gutter = "-1", const char* variable = "[Pos]") {
    const char* const parameters[] = {name, rows, columns, gutter, variable};
    return Run(TamloCreate, parameters);
  }
  bool Remove(const char* name) {
    const char* const parameters[] = {name};
    return Run(TamloRemove, parameters);
  }
  std::string LastError() { return host.Variables["[LastError]"]; }

  FakeHost host;
};

}  // namespace ostrel::testing
