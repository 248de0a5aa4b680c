// An editor that a script removes while one of the editor's own messages is
// being handled (NeoBook runs scripts from whatever message loop is running,
// the modal loops inside the editor's handlers included), or while the system
// calls into its drop target, stays alive, hidden and out of the registry,
// until that message or call is over: the code handling it may still use it.
#include <gtest/gtest.h>

#include <string>

#include "../native/plugin_host_fixture.h"
#include "ole_test_support.h"
#include "test_window.h"

namespace ostrel::testing {
namespace {

class EditorRemoval : public PluginHostTest {
 protected:
  void SetUp() override {
    PluginHostTest::SetUp();
    static const HWND object = MakeShownTopWindow("Ostrel editor removal", 400, 300);
    host.ObjectWindows["Rectangle1"] = std::to_string(reinterpret_cast<uintptr_t>(object));
  }
  static HWND EditorWindow() {
    TamloEditor* editor = EditorOf("Rectangle1");
    return editor ? reinterpret_cast<HWND>(editor->Handle()) : nullptr;
  }
};

TEST_F(EditorRemoval, AnEditorRemovedDuringItsOwnClickGoesWhenTheClickIsOver) {
  ASSERT_TRUE(Create("Rectangle1"));
  const HWND window = EditorWindow();
  ASSERT_TRUE(IsWindow(window));
  bool ran = false, removed = false, aliveInside = false, hiddenInside = false,
       listedInside = true;
  host.OnSet = [&](const std::string& name) {
    if (name != "[Pos]" || ran) return;
    ran = true;  // the removal empties [Pos] again
    removed = Remove("Rectangle1");
    aliveInside = IsWindow(window);
    hiddenInside = !IsWindowVisible(window);
    listedInside = FindEditor("Rectangle1") >= 0;
  };
  const LPARAM at = MAKELPARAM(60, 40);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(removed);  // the click reported the position, and the script ran
  EXPECT_TRUE(aliveInside);
  EXPECT_TRUE(hiddenInside);
  EXPECT_FALSE(listedInside);
  // The click is over: the editor and its window are gone.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindEditor("Rectangle1"), -1);
  EXPECT_EQ(host.Variables["[Pos]"], "");

  // Outside any message of an editor, removal frees at once.
  host.OnSet = nullptr;
  ASSERT_TRUE(Create("Rectangle1"));
  const HWND second = EditorWindow();
  ASSERT_TRUE(Remove("Rectangle1"));
  EXPECT_FALSE(IsWindow(second));
}

// Another program's text dropped: the format dialog asks, and while it is open
// a script removes the editor.
TEST_F(EditorRemoval, AnEditorRemovedWhileItsDropAsksForTheFormatGoesWhenTheDropIsOver) {
  OleInitialize(nullptr);
  ASSERT_TRUE(Create("Rectangle1"));
  EditorOf("Rectangle1")->SetOleDragDrop(true);
  const HWND window = EditorWindow();
  auto* target = static_cast<IDropTarget*>(GetPropW(window, L"OleDropTargetInterface"));
  ASSERT_TRUE(target);
  target->AddRef();
  TestDataObject text;
  text.OfferBlock(CF_TEXT, {'A', 'B', 0});
  text.OfferBlock(CF_UNICODETEXT, {'A', 0, 'B', 0, 0, 0});
  POINT inside{60, 40};
  ClientToScreen(window, &inside);
  const POINTL at{inside.x, inside.y};
  DWORD effect = DROPEFFECT_COPY;
  ASSERT_EQ(target->DragEnter(&text, MK_LBUTTON, at, &effect), S_OK);
  bool removed = false, aliveInside = false, hiddenInside = false, listedInside = true;
  Watcher script([&] {
    HWND dialog = FindThreadWindow(L"Select Data Format");
    if (!dialog) return false;
    removed = Remove("Rectangle1");
    aliveInside = IsWindow(window);
    hiddenInside = !IsWindowVisible(window);
    listedInside = FindEditor("Rectangle1") >= 0;
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  effect = DROPEFFECT_MOVE;
  EXPECT_NE(target->Drop(&text, MK_SHIFT, at, &effect), S_OK);
  ASSERT_TRUE(removed);
  EXPECT_TRUE(aliveInside);
  EXPECT_TRUE(hiddenInside);
  EXPECT_FALSE(listedInside);
  // Nothing went into the editor that was going: the source keeps its data.
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // The drop is over: the editor and its window are gone, and its target
  // answers no more.
  EXPECT_FALSE(IsWindow(window));
  effect = DROPEFFECT_COPY;
  EXPECT_NE(target->DragEnter(&text, MK_LBUTTON, at, &effect), S_OK);
  target->Release();
  OleUninitialize();
}

}  // namespace
}  // namespace ostrel::testing
