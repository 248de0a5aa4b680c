// A NeoBook of the test's own for the editor actions: variables with a log of
// every set, a version probe and the object windows the host claims to have.
// Natively (and for handles that are no windows) the editors stay windowless.
#pragma once
#include <gtest/gtest.h>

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

namespace ostrel::testing {

struct FakeHost {
  std::map<std::string, std::string> Variables;
  std::vector<std::pair<std::string, std::string>> Sets;  // every HostSetVariable call
  bool AnswersVersion = true;
  std::map<std::string, std::string> ObjectWindows;  // name -> text of request 7
  int Requests = 0;
  // What the host does when a variable is set (NeoBook may run a script then).
  std::function<void(const std::string& name)> OnSet;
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

inline bool OSTREL_REGISTER FakeInterfaceRequest(int32_t code, char** slot) {
  ++g_fakeHost->Requests;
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

class PluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fakeHost = &host;
    ResetHostInterface();
    HostSetVariable = FakeSetVariable;
    HostGetVariable = FakeGetVariable;
    HostInterfaceRequest = FakeInterfaceRequest;
    host.ObjectWindows = {{"Rectangle1", "4660"}, {"Rectangle2", "$1238"},
                          {"\xCF\xF0\xFF\xEC", "4664"}};  // "Прям" in Windows-1251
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
