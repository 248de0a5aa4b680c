// What screen readers read for an editor and which changes they are told of:
// the texts, the events between two states, and the editor's children as the
// caret and the selection move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexeditor_ex/accessible_text.h"
#include "input_fixture.h"
#include "platform/system_services.h"

namespace ostrel::testing {
namespace {

using platform::AccessibleEvent;

// The expected texts use "byte" only for a count of 1. An empty object name drops the name and its
// space. A space byte is spelled out, and the case of the hex digits follows the digit string
// passed in.
TEST(AccessibleText, Texts) {
  const struct {
    std::string got, expected;
  } cases[] = {
      {AccessibleEditorName("Rectangle1", 14), "Hex editor Rectangle1, 14 bytes"},
      {AccessibleEditorName("", 1), "Hex editor, 1 byte"},
      {AccessibleEditorName("Прямоугольник", 0), "Hex editor Прямоугольник, 0 bytes"},
      {AccessibleByteValue("0123456789ABCDEF", false, 0x4F, 'O', false), "4F, O, hex pane"},
      {AccessibleByteValue("0123456789abcdef", false, 0xAB, '.', true), "ab, ., character pane"},
      // Swapped nibbles: the digits in the order the hex pane shows them.
      {AccessibleByteValue("0123456789ABCDEF", true, 0x4F, 'O', false), "F4, O, hex pane"},
      {AccessibleByteValue("0123456789ABCDEF", false, 0x20, ' ', false), "20, space, hex pane"},
      {AccessibleEndValue(false), "end of data, hex pane"},
      {AccessibleEndValue(true), "end of data, character pane"},
      {AccessibleSelectionText("0x2", "0x5", 4), "selected 0x2 to 0x5, 4 bytes"},
      {AccessibleSelectionText("0x2", "0x2", 1), "selected 0x2 to 0x2, 1 byte"},
      {AccessibleModeText(emInsert), "insert mode"},
      {AccessibleModeText(emOverwrite), "overwrite mode"},
      {AccessibleModeText(emReadOnly), "read-only"},
  };
  // EXPECT rather than ASSERT, so every failing case is reported, not just the first.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// A focused editor of 8 bytes in insert mode, the caret on byte 2 (0x42) in the
// hex pane, nothing selected.
THexAccessibleView Base() {
  // Fields not set here keep the view's defaults in both states of every case below.
  THexAccessibleView v;
  v.ObjectName = "Rectangle1";
  v.DataSize = 8;
  v.Document = 1;
  v.Mode = emInsert;
  v.Focused = true;
  // Children are numbered from 1 for byte 0, with child 0 the editor itself, so byte 2 is child 3.
  v.CaretChild = 3;
  v.CaretByte = 0x42;
  return v;
}

// Each case compares Base with a changed copy and expects exactly these notices in this order.
// Losing the focus, or moving while unfocused, announces nothing. A size or document change
// renames the editor (child 0), because its name carries the byte count.
TEST(AccessibleText, NoticesBetweenStates) {
  using N = THexAccessibleNotice;
  const struct Case {
    const char* what;
    // A null change stands for the focus case: the test unfocuses the before state instead, so
    // gaining the focus is the only difference.
    void (*change)(THexAccessibleView&);
    std::vector<N> expected;
  } cases[] = {
      {"nothing changes", [](THexAccessibleView&) {}, {}},
      {"the editor gets the focus", nullptr, {{AccessibleEvent::Focus, 3}}},
      {"the editor loses it", [](THexAccessibleView& v) { v.Focused = false; }, {}},
      {"the caret moves to another byte",
       [](THexAccessibleView& v) { v.CaretChild = 4; v.CaretByte = 0x43; },
       {{AccessibleEvent::Focus, 4}}},
      {"the caret moves while unfocused: nobody reads it",
       [](THexAccessibleView& v) { v.Focused = false; v.CaretChild = 4; }, {}},
      {"the byte under the caret changes",
       [](THexAccessibleView& v) { v.CaretByte = 0x41; },
       {{AccessibleEvent::ValueChange, 3}}},
      {"the caret goes to the other pane",
       [](THexAccessibleView& v) { v.InCharPane = true; },
       {{AccessibleEvent::ValueChange, 3}}},
      {"a byte goes in before the caret's, which stays",
       [](THexAccessibleView& v) { v.DataSize = 9; v.CaretByte = 0x0A; },
       {{AccessibleEvent::NameChange, 0}, {AccessibleEvent::ValueChange, 3}}},
      {"a selection grows onto the caret's byte",
       [](THexAccessibleView& v) { v.SelFirst = 2; v.SelLast = 3; v.CaretSelected = true; },
       {{AccessibleEvent::SelectionWithin, 0}, {AccessibleEvent::StateChange, 3}}},
      {"the selection grows and the caret with it",
       [](THexAccessibleView& v) { v.SelFirst = 2; v.SelLast = 3; v.CaretChild = 4; },
       {{AccessibleEvent::SelectionWithin, 0}, {AccessibleEvent::Focus, 4}}},
      {"other data of the same size, caret on the same byte",
       [](THexAccessibleView& v) { v.Document = 2; },
       {{AccessibleEvent::NameChange, 0}, {AccessibleEvent::Focus, 3}}},
      {"overwrite mode",
       [](THexAccessibleView& v) { v.Mode = emOverwrite; },
       {{AccessibleEvent::DescriptionChange, 0}, {AccessibleEvent::StateChange, 0}}},
      {"the caret leaves the append position of emptied data in overwrite mode",
       [](THexAccessibleView& v) { v.DataSize = 0; v.CaretChild = 0; v.CaretByte = -1; },
       {{AccessibleEvent::NameChange, 0}, {AccessibleEvent::Focus, 0}}},
  };
  for (const Case& c : cases) {
    THexAccessibleView before = Base(), after = Base();
    if (c.change) c.change(after);
    else before.Focused = false;
    EXPECT_EQ(AccessibleNotices(before, after), c.expected) << c.what;
  }
}

// The editor's side, in a recording window: as the real window does after each
// message, the test announces after each step.
class AccessibleEditor : public InputTest {
 protected:
  // 11 bytes at 4 per row in overwrite mode. Announcing once and taking the events discards
  // whatever setup caused, so each Step returns only its own key's notices.
  void SetUp() override {
    InputTest::SetUp();
    SetData(editor, {'O', 's', 't', 'r', 'e', 'l', 0x0D, 0x0A, 0x00, 0x20, 0xFF});
    editor.SetBytesPerRow(4);
    editor.SetInsertMode(false);
    editor.AnnounceAccessibleChanges();
    window.TakeAccessibleEvents();
  }
  std::vector<platform::headless::RecordingWindow::AccessibleNotice> Step(int key,
                                                                         TShiftState shift = 0) {
    Press(key, shift);
    editor.AnnounceAccessibleChanges();
    return window.TakeAccessibleEvents();
  }
};

// With 4 bytes per row, Down from byte 1 lands on byte 5 and then on byte 9. End reaches byte 10,
// child 11, which is the last child because overwrite mode has no append position.
TEST_F(AccessibleEditor, TheCaretsByteAsTheKeysMoveIt) {
  using platform::VK_Right;
  using platform::VK_Down;
  using platform::VK_End;
  const struct Case {
    int key;
    int32_t child;
    const char* name;
    const char* value;
  } cases[] = {
      {0, 1, "0x0", "4F, O, hex pane"},
      {VK_Right, 1, "0x0", "4F, O, hex pane"},  // the second nibble: the same byte
      {VK_Right, 2, "0x1", "73, s, hex pane"},
      {VK_Down, 6, "0x5", "6C, l, hex pane"},
      {VK_Down, 10, "0x9", "20, space, hex pane"},
      {VK_End, 11, "0xA", "FF, " "\xFF" ", hex pane"},
  };
  for (const Case& c : cases) {
    if (c.key) Step(c.key);
    EXPECT_EQ(editor.AccessibleCaretChild(), c.child) << c.name;
    EXPECT_EQ(editor.AccessibleName(c.child), c.name);
    EXPECT_EQ(editor.AccessibleValue(c.child), c.value) << c.name;
    EXPECT_EQ(editor.AccessibleState(c.child) & THexEditorEx::asFocused, THexEditorEx::asFocused);
    // Both nibbles' cells, and the caret within them.
    const platform::Rect cell = editor.AccessibleLocation(c.child);
    // The location spans the hex cells of both nibbles, from the first nibble's cell (child - 1 is
    // the byte position) to the cell to its right.
    const TGridCoord first = editor.CellAtPosition(c.child - 1, false);
    EXPECT_EQ(cell.Left, editor.CellRect(first.X, first.Y).Left) << c.name;
    EXPECT_EQ(cell.Right, editor.CellRect(first.X + 1, first.Y).Right) << c.name;
    // A point one pixel inside the cell's corner must map back to the same child.
    EXPECT_EQ(editor.AccessibleChildAt(cell.Left + 1, cell.Top + 1), c.child) << c.name;
  }
  // In the character pane the character's cell.
  Step(platform::VK_Tab);
  EXPECT_EQ(editor.AccessibleValue(11), "FF, \xFF, character pane");
  const TGridCoord charCell = editor.CellAtPosition(10, true);
  EXPECT_EQ(editor.AccessibleLocation(11), editor.CellRect(charCell.X, charCell.Y));
}

TEST_F(AccessibleEditor, TheEditorsOwnTexts) {
  // The name has no object part and counts 11 bytes; the value is empty while nothing is selected.
  EXPECT_EQ(editor.AccessibleName(0), "Hex editor, 11 bytes");
  EXPECT_EQ(editor.AccessibleValue(0), "");
  EXPECT_EQ(editor.AccessibleDescription(0), "overwrite mode");
  EXPECT_EQ(editor.AccessibleChildCount(), 11);
  editor.SetInsertMode(true);
  EXPECT_EQ(editor.AccessibleDescription(0), "insert mode");
  // Insert mode adds the append position as child 12.
  EXPECT_EQ(editor.AccessibleChildCount(), 12);  // the append position too
  // The range is inclusive: bytes 2..5 are 4 bytes. Child 4 (byte 3) is inside it, child 7 (byte
  // 6) is outside.
  editor.SelectRange(2, 5);
  EXPECT_EQ(editor.AccessibleValue(0), "selected 0x2 to 0x5, 4 bytes");
  EXPECT_EQ(editor.AccessibleState(4) & THexEditorEx::asSelected, THexEditorEx::asSelected);
  EXPECT_EQ(editor.AccessibleState(7) & THexEditorEx::asSelected, 0u);
  editor.SetReadOnlyView(true);
  EXPECT_EQ(editor.AccessibleDescription(0), "read-only");
  EXPECT_EQ(editor.AccessibleState(0) & THexEditorEx::asReadOnly, THexEditorEx::asReadOnly);
}

TEST_F(AccessibleEditor, ARowOutOfViewIsOffscreen) {
  // Two rows of height show the rows starting at 0x0 and 0x4. Byte 10, child 11, sits on the third
  // row, so it is offscreen with an empty location, while child 1 (byte 0) stays in view.
  window.SetClientRect({0, 0, 400, editor.RowHeight() * 2});  // rows 0x0 and 0x4
  editor.Resize();
  EXPECT_EQ(editor.AccessibleState(1) & THexEditorEx::asOffscreen, 0u);
  EXPECT_EQ(editor.AccessibleState(11) & THexEditorEx::asOffscreen, THexEditorEx::asOffscreen);
  EXPECT_TRUE(editor.AccessibleLocation(11).Empty());
}

// Reading a cell's position sets the pane flag the key handling relies on; a
// reader's question leaves it as it was.
TEST_F(AccessibleEditor, QuestionsLeaveThePaneFlag) {
  At(3, true);
  editor.SetInCharPaneFlag(false);
  // Asking where child 4 (byte 3) lies, and which child a point hits, must not set the pane flag
  // the key handling reads, though the editor's own cell lookups would.
  const platform::Rect charCell = editor.AccessibleLocation(4);
  EXPECT_EQ(editor.AccessibleChildAt(charCell.Left + 1, charCell.Top + 1), 4);
  editor.AccessibleView();
  EXPECT_FALSE(editor.InCharPaneFlag());
}

TEST_F(AccessibleEditor, EventsOfKeys) {
  using E = AccessibleEvent;
  using platform::VK_Right;
  // The first Right only reaches the second nibble of byte 0, so nothing is announced. The second
  // Right moves to byte 1, child 2.
  EXPECT_EQ(Step(VK_Right), (decltype(Step(0)){}));  // second nibble of the same byte
  EXPECT_EQ(Step(VK_Right), (decltype(Step(0)){{E::Focus, 2}}));
  // Overwriting one nibble changes the byte's value but not the caret's byte, so only ValueChange
  // follows.
  Type("4");  // overwrite mode: the first nibble, the caret stays on the byte
  editor.AnnounceAccessibleChanges();
  EXPECT_EQ(window.TakeAccessibleEvents(), (decltype(Step(0)){{E::ValueChange, 2}}));
  // Insert toggles the mode, which changes the editor's description and state.
  EXPECT_EQ(Step(platform::VK_Insert), (decltype(Step(0)){{E::DescriptionChange, 0},
                                                             {E::StateChange, 0}}));
  TMemoryStream nothing;
  // Emptying the data changes the byte count in the name. Insert mode still has the append
  // position, child 1, and the caret moves there.
  editor.LoadFromStream(nothing);
  editor.AnnounceAccessibleChanges();
  EXPECT_EQ(window.TakeAccessibleEvents(), (decltype(Step(0)){{E::NameChange, 0}, {E::Focus, 1}}));
}

}  // namespace
}  // namespace ostrel::testing
