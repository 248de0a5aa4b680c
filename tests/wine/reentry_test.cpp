// Ostrel.nbp under a host that runs scripts in the middle of the plug-in's
// calls, and that may answer with a window that is gone: the module loaded as
// NeoBook loads it, driven through its exports with the test's own host, the
// objects real windows and the reader's click a real message of the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/plugin_host_fixture.h"
#include "tests/shared/reentry_table.h"
#include "tests/shared/temp_folders.h"
#include "test_window.h"

namespace ostrel::testing {
namespace {

namespace reentry = testing::reentry;

using RegisterPlugInProc = void(OSTREL_REGISTER*)(HostAddActionProc, uint32_t,
                                                   HostGetVariableProc, HostSetVariableProc);
using RegisterInterfaceProc = void(OSTREL_REGISTER*)(HostInterfaceRequestProc);
using ExecActionProc = bool(OSTREL_REGISTER*)(int32_t, const char* const*);

void OSTREL_REGISTER IgnoreAction(int32_t, const char*, const char*, int32_t, int32_t,
                                  const uint8_t*) {}

constexpr char kEditorClass[] = "OstrelHexEditor";

// The system's reason for a handle that is no window, as the module reports it.
std::string InvalidWindowText() {
  char text[256] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_INVALID_WINDOW_HANDLE, 0, text, sizeof text, nullptr);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '.' || static_cast<unsigned char>(reason.back()) <= ' '))
    reason.pop_back();
  return reason + ".";
}

class ModuleReentry : public ::testing::Test, public reentry::Publication {
 protected:
  static void SetUpTestSuite() {
    module_ = LoadLibraryA(OSTREL_PLUGIN_PATH);
    page_ = MakeShownTopWindow("Ostrel re-entry", 900, 500);
    for (int i = 0; i < 4; ++i)
      objects_[i] = CreateWindowExA(0, PlainWindowClass(), "", WS_CHILD | WS_VISIBLE,
                                    (i % 2) * 440, (i / 2) * 240, 420, 220, page_, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  }

  void SetUp() override {
    ASSERT_TRUE(module_);
    g_fakeHost = &host_;
    for (int i = 0; i < 4; ++i)
      host_.ObjectWindows[reentry::kObjects[i]] = HandleText(reinterpret_cast<uintptr_t>(objects_[i]));
    auto registerPlugIn =
        reinterpret_cast<RegisterPlugInProc>(GetProcAddress(module_, "nbRegisterPlugIn"));
    auto registerInterface = reinterpret_cast<RegisterInterfaceProc>(
        GetProcAddress(module_, "nbRegisterInterfaceAccess"));
    exec_ = reinterpret_cast<ExecActionProc>(GetProcAddress(module_, "nbExecAction"));
    ASSERT_TRUE(registerPlugIn && registerInterface && exec_);
    registerPlugIn(&IgnoreAction, 0, &FakeGetVariable, &FakeSetVariable);
    registerInterface(&FakeInterfaceRequest);
  }
  void TearDown() override {
    host_.OnSet = nullptr;
    host_.OnRequest = nullptr;
    for (const char* object : reentry::kObjects) Exec(reentry::kRemove, {object});
    PumpMessages();
    g_fakeHost = nullptr;
  }

  FakeHost& Host() override { return host_; }
  bool Exec(int action, const std::vector<std::string>& parameters) override {
    std::vector<const char*> strings;
    for (const std::string& p : parameters) strings.push_back(p.c_str());
    strings.push_back(nullptr);
    return exec_(action, strings.data());
  }
  static HWND ObjectWindow(const char* object) {
    for (int i = 0; i < 4; ++i)
      if (std::string(object) == reentry::kObjects[i]) return objects_[i];
    return nullptr;
  }
  static HWND EditorIn(const char* object) {
    return FindWindowExA(ObjectWindow(object), nullptr, kEditorClass, nullptr);
  }
  // A press and release inside the editor's data, as the mouse gives them.
  void ClickInto(const char* object) override {
    HWND editor = EditorIn(object);
    ASSERT_TRUE(editor);
    const LPARAM at = MAKELPARAM(60, 40);
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(editor, WM_LBUTTONUP, 0, at);
  }
  // One shown editor window in each object that has an editor, none elsewhere.
  void CheckWindowOf(const char* object, bool attached) override {
    int windows = 0;
    for (HWND w = nullptr; (w = FindWindowExA(ObjectWindow(object), w, kEditorClass, nullptr));)
      ++windows;
    EXPECT_EQ(windows, attached ? 1 : 0);
    if (attached) EXPECT_TRUE(IsWindowVisible(EditorIn(object)));
  }

  static inline HMODULE module_ = nullptr;
  static inline HWND page_ = nullptr;
  static inline HWND objects_[4] = {};
  FakeHost host_;
  ExecActionProc exec_ = nullptr;
};

TEST_F(ModuleReentry, EveryPointOfEveryActionSurvivesEveryScript) {
  const std::string dir = testing_files::MakeTempDir("reentry");
  reentry::PlayTable(*this, dir);
  testing_files::RemoveTempDir(dir);
}

// A handle that never was a window, and one whose window is gone: no editor
// without a window is registered, and the system says why.
TEST_F(ModuleReentry, CreateOnAnObjectWhoseHandleIsNoWindowFailsWithTheSystemsReason) {
  HWND gone = CreateWindowExA(0, PlainWindowClass(), "", WS_CHILD, 0, 0, 10, 10, page_, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(gone);
  DestroyWindow(gone);
  for (const std::string& handle : {std::string("305419896"), HandleText(reinterpret_cast<uintptr_t>(gone))}) {
    SCOPED_TRACE(handle);
    ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle1", "16", "4", "-1", "[PosA]"}));
    host_.Variables["[PosA]"] = "0x10";
    host_.ObjectWindows["Rectangle1"] = handle;
    EXPECT_FALSE(Exec(reentry::kCreate, {"Rectangle1", "16", "4", "-1", "[PosA]"}));
    EXPECT_EQ(host_.Variables["[LastError]"], InvalidWindowText());
    // The editor the object had is gone, as on any failed re-creation.
    EXPECT_EQ(host_.Variables["[PosA]"], "");
    EXPECT_FALSE(Exec(reentry::kUndo, {"Rectangle1"}));
    CheckWindowOf("Rectangle1", false);
    host_.ObjectWindows["Rectangle1"] = HandleText(reinterpret_cast<uintptr_t>(objects_[0]));
  }
}

}  // namespace
}  // namespace ostrel::testing
