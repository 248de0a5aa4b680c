// Where the caret may stand and how the key commands move it: AcceptCell,
// ValidateCell, selection by moving with Shift, and bookmarks by key.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"

namespace ostrel::testing {
namespace {

using platform::VK_Down;
using platform::VK_End;
using platform::VK_Home;
using platform::VK_Left;
using platform::VK_Prior;
using platform::VK_Up;
using platform::VK_LButton;
using platform::VK_Next;
using platform::VK_Right;
using platform::VK_Shift;
using platform::VK_Tab;

// Places the caret on a byte's hex cell, or on the column to its right for the second nibble. With
// 16 bytes a row, hex cells start at column 2, so second nibbles are the odd columns.
class CaretTest : public EditorTest {
 protected:
  void At(int32_t position, bool secondNibble = false) {
    TGridCoord cell = editor.CellAtPosition(position, false);
    editor.MoveCaret(cell.X + (secondNibble ? 1 : 0), cell.Y);
  }
  bool OnSecondNibble() { return editor.Col() % 2 == 1; }
};

// With no data, the only hex cell is {2, 2} and the only character cell is {35, 2}. A move to {4,
// 2} falls back to the first, Tab switches between the two, and Ctrl+Tab is not handled.
TEST_F(CaretTest, WithoutDataOnlyTheFirstCellOfEachPane) {
  SetData(editor, {});
  editor.MoveCaret(4, 2);
  EXPECT_EQ(editor.Current(), (TGridCoord{2, 2}));
  EXPECT_TRUE(editor.HandleKey(0, VK_Tab));
  EXPECT_EQ(editor.Current(), (TGridCoord{35, 2}));
  EXPECT_TRUE(editor.HandleKey(0, VK_Tab));
  EXPECT_EQ(editor.Current(), (TGridCoord{2, 2}));
  EXPECT_FALSE(editor.HandleKey(ssCtrl, VK_Tab));
}

// Twenty bytes at 16 a row fill row 2 with bytes 0 to 15 and row 3 with bytes 16 to 19.
TEST_F(CaretTest, MovesStopAtTheDataInOverwriteMode) {
  SetData(editor, Sequence(20));
  At(19, true);
  editor.HandleKey(0, VK_Right);  // nothing beyond the last byte
  EXPECT_EQ(CaretCellPos(), 19);
  EXPECT_TRUE(OnSecondNibble());
  At(17);
  editor.HandleKey(0, VK_End);  // row 3 ends at byte 19
  EXPECT_EQ(CaretCellPos(), 19);
  EXPECT_TRUE(OnSecondNibble());
  At(5);
  editor.HandleKey(0, VK_Down);  // byte 21 does not exist: byte 19 instead
  EXPECT_EQ(CaretCellPos(), 19);
  editor.HandleKey(0, VK_Next);  // 2 data rows fit easily: Page Down stays on the last
  EXPECT_EQ(editor.Row(), 3);
}

// In insert mode the caret may stand on byte 20, one past the data, but only on its first nibble.
TEST_F(CaretTest, InsertModeReachesTheAppendPosition) {
  SetData(editor, Sequence(20));
  editor.SetInsertMode(true);
  At(19, true);
  editor.HandleKey(0, VK_Right);
  EXPECT_EQ(CaretCellPos(), 20);
  EXPECT_FALSE(OnSecondNibble());
  editor.HandleKey(0, VK_Right);
  EXPECT_EQ(CaretCellPos(), 20);
  editor.MoveCaret(editor.Col() + 1, editor.Row());  // the append position has no second nibble
  EXPECT_FALSE(OnSecondNibble());
}

// Column 34 lies between hex columns 2 to 33 and character columns from 35. Without a mouse button
// held, the move there is refused and the caret stays on byte 3.
TEST_F(CaretTest, ThePaneSeparatorHoldsNoCaret) {
  SetData(editor, Sequence(40));
  At(3);
  editor.MoveCaret(34, 2);
  EXPECT_EQ(CaretCellPos(), 3);
  platform::headless::Scripted().SetKeyDown(VK_LButton, true);
  editor.MoveCaret(34, 2);
  EXPECT_EQ(editor.Current(), (TGridCoord{33, 2}));  // the row's last hex column
}

// Pressing Shift alone starts extending. The first Shift+Right only moves from byte 5's first
// nibble to its second, so one byte is selected, and the next step reaches byte 6.
TEST_F(CaretTest, ShiftAndArrowsExtendTheSelection) {
  SetData(editor, Sequence(40));
  At(5);
  platform::headless::Scripted().SetKeyDown(VK_Shift, true);
  EXPECT_TRUE(editor.HandleKey(ssShift, VK_Shift));
  EXPECT_TRUE(editor.ExtendingSelection());
  editor.HandleKey(ssShift, VK_Right);
  EXPECT_EQ(editor.SelFirst(), 5);
  EXPECT_EQ(editor.SelLast(), 5);
  editor.HandleKey(ssShift, VK_Right);
  EXPECT_EQ(editor.SelFirst(), 5);
  EXPECT_EQ(editor.SelLast(), 6);
  platform::headless::Scripted().SetKeyDown(VK_Shift, false);
  editor.HandleKey(0, VK_Right);  // a plain move ends the selection
  EXPECT_EQ(editor.SelAnchor(), -1);
  EXPECT_FALSE(editor.ExtendingSelection());
}

// Insert mode selects the bytes between the anchor point and the caret's point: from point 5,
// moving to point 6 selects byte 5, and moving to point 7 selects bytes 5 to 6.
TEST_F(CaretTest, InInsertModeShiftSelectsTheBytesBetweenTwoInsertionPoints) {
  SetData(editor, Sequence(40));
  editor.SetInsertMode(true);
  editor.MoveCaretToPosition(5, true);
  platform::headless::Scripted().SetKeyDown(VK_Shift, true);
  editor.HandleKey(ssShift, VK_Shift);
  auto shifted = [&](int key) {
    editor.HandleKey(ssShift, key);
    return std::pair{editor.SelFirst(), editor.SelLast()};
  };
  EXPECT_EQ(shifted(VK_Right), (std::pair{5, 5}));
  EXPECT_EQ(shifted(VK_Right), (std::pair{5, 6}));
  EXPECT_EQ(editor.InsertSelAnchor(), 5);
  EXPECT_EQ(shifted(VK_Left), (std::pair{5, 5}));
  EXPECT_EQ(shifted(VK_Left), (std::pair{-1, -1}));  // back on the anchor: nothing selected
  EXPECT_EQ(editor.InsertSelAnchor(), 5);
  EXPECT_TRUE(editor.ExtendingSelection());
  EXPECT_EQ(shifted(VK_Left), (std::pair{4, 4}));  // before the anchor
  // The byte anchor moves to 4 but the insertion anchor stays at 5, which is why moving down to
  // point 20 selects 5 to 19 rather than 4 to 19.
  EXPECT_EQ(editor.SelAnchor(), 4);
  EXPECT_EQ(shifted(VK_Down), (std::pair{5, 19}));  // onto 20: past the anchor again
  // In the hex pane a second nibble column counts as the point after its byte.
  editor.ResetSelection(false);
  // Byte 5's second nibble is point 6, and byte 6's first nibble is also point 6, so the first two
  // steps right leave the selection unchanged.
  editor.MoveCaretToPosition(5, false);
  editor.HandleKey(ssShift, VK_Shift);
  EXPECT_EQ(shifted(VK_Right), (std::pair{5, 5}));  // onto byte 5's second nibble
  EXPECT_EQ(shifted(VK_Right), (std::pair{5, 5}));  // onto byte 6's first nibble
  EXPECT_EQ(shifted(VK_Right), (std::pair{5, 6}));
  platform::headless::Scripted().SetKeyDown(VK_Shift, false);
}

// Ctrl+Shift+digit records the caret's byte and pane, 1 for the character pane here, in that slot,
// and clears the slot when byte and pane already match; Ctrl+digit jumps there.
TEST_F(CaretTest, BookmarkKeys) {
  SetData(editor, Sequence(40));
  editor.MoveCaretToPosition(12, true);
  EXPECT_TRUE(editor.HandleKey(ssCtrl | ssShift, '3'));
  EXPECT_EQ(editor.Bookmarks()[3], (THexBookmark{12, 1}));
  At(30);
  EXPECT_TRUE(editor.HandleKey(ssCtrl, '3'));
  EXPECT_EQ(CaretCellPos(), 12);
  EXPECT_TRUE(editor.InCharPane());
  EXPECT_TRUE(editor.HandleKey(ssCtrl | ssShift, '3'));  // same byte and pane: removed
  EXPECT_EQ(editor.Bookmarks()[3].Position, -1);
  EXPECT_FALSE(editor.HandleKey(ssCtrl, '3'));  // an unset bookmark is left to the grid
}

// Every row of the key table: where the caret goes and what the key answers.
struct KeyCase {
  // The caret starts on byte at, in the character pane or on a hex nibble, with the given size and
  // mode. handled is what HandleKey must return, and the to fields say where the caret must end
  // up.
  const char* name;
  int32_t size;
  bool insert;
  int32_t at;          // the caret's byte before the key
  bool inChar;
  bool secondNibble;
  TShiftState shift;
  int key;
  bool handled;
  int32_t toPos;       // the caret's byte afterwards
  bool toChar;
  bool toSecond;
};

class KeyTableTest : public CaretTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, MovesTheCaretAndAnswers) {
  const KeyCase& c = GetParam();
  SetData(editor, Sequence(c.size));
  editor.SetInsertMode(c.insert);
  TGridCoord from = editor.CellAtPosition(c.at, c.inChar);
  editor.MoveCaret(from.X + (c.secondNibble ? 1 : 0), from.Y);
  // Checks that the starting cell is one the editor accepts before the key is judged.
  ASSERT_EQ(CaretCellPos(), c.at);
  EXPECT_EQ(editor.HandleKey(c.shift, c.key), c.handled);
  TGridCoord to = editor.CellAtPosition(c.toPos, c.toChar);
  EXPECT_EQ(editor.Current(), (TGridCoord{to.X + (c.toSecond ? 1 : 0), to.Y}));
}

// Ctrl+T works like Tab; T without Ctrl is not handled.
constexpr int kCtrlT = 'T';
// With 40 bytes the rows hold 0 to 15, 16 to 31 and 32 to 39. So End from 17 goes to 31, and on
// the last row to 39, or to the append position 40 in insert mode. Up from 20 reaches 4 and Down
// from 4 reaches 20. Ctrl+Up and Ctrl+Down are handled without moving, and Ctrl+Left is left to
// the grid.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyTableTest,
    ::testing::Values(
        KeyCase{"tab_to_characters", 40, false, 5, false, true, 0, VK_Tab, true, 5, true, false},
        KeyCase{"shift_tab_to_hex", 40, false, 5, true, false, ssShift, VK_Tab, true, 5, false, false},
        KeyCase{"ctrl_tab_left_alone", 40, false, 5, false, false, ssCtrl, VK_Tab, false, 5, false, false},
        KeyCase{"alt_tab_left_alone", 40, false, 5, false, false, ssAlt, VK_Tab, false, 5, false, false},
        KeyCase{"ctrl_t_as_tab", 40, false, 5, true, false, ssCtrl, kCtrlT, true, 5, false, false},
        KeyCase{"t_alone_left_alone", 40, false, 5, true, false, 0, kCtrlT, false, 5, true, false},
        KeyCase{"ctrl_end_last_byte", 40, false, 5, true, false, ssCtrl, VK_End, true, 39, true, false},
        KeyCase{"ctrl_end_append_position", 40, true, 5, false, true, ssCtrl, VK_End, true, 40, false, false},
        KeyCase{"end_hex_second_nibble", 40, false, 17, false, false, 0, VK_End, true, 31, false, true},
        KeyCase{"end_characters", 40, false, 17, true, false, 0, VK_End, true, 31, true, false},
        KeyCase{"end_short_last_row", 40, false, 33, false, false, 0, VK_End, true, 39, false, true},
        KeyCase{"end_short_last_row_insert", 40, true, 33, false, false, 0, VK_End, true, 40, false, false},
        KeyCase{"ctrl_home_hex", 40, false, 37, false, true, ssCtrl, VK_Home, true, 0, false, false},
        KeyCase{"ctrl_home_characters", 40, false, 37, true, false, ssCtrl, VK_Home, true, 0, true, false},
        KeyCase{"home_hex", 40, false, 37, false, true, 0, VK_Home, true, 32, false, false},
        KeyCase{"home_characters", 40, false, 37, true, false, 0, VK_Home, true, 32, true, false},
        KeyCase{"ctrl_left_left_to_the_grid", 40, false, 20, false, false, ssCtrl, VK_Left, false, 20, false, false},
        KeyCase{"left_characters", 40, false, 20, true, false, 0, VK_Left, true, 19, true, false},
        KeyCase{"left_characters_at_0", 40, false, 0, true, false, 0, VK_Left, true, 0, true, false},
        KeyCase{"left_second_to_first_nibble", 40, false, 20, false, true, 0, VK_Left, true, 20, false, false},
        KeyCase{"left_first_nibble_to_byte_before", 40, false, 20, false, false, 0, VK_Left, true, 19, false, true},
        KeyCase{"left_at_0", 40, false, 0, false, false, 0, VK_Left, true, 0, false, false},
        KeyCase{"ctrl_up_nothing", 40, false, 20, false, false, ssCtrl, VK_Up, true, 20, false, false},
        KeyCase{"up", 40, false, 20, false, true, 0, VK_Up, true, 4, false, true},
        KeyCase{"up_on_the_first_row", 40, false, 4, false, false, 0, VK_Up, true, 4, false, false},
        KeyCase{"ctrl_right_row_end", 40, false, 17, false, false, ssCtrl, VK_Right, true, 31, true, false},
        // Beyond the data the cell check puts the caret on the last byte in its own pane.
        KeyCase{"ctrl_right_short_last_row", 40, false, 33, false, false, ssCtrl, VK_Right, true, 39, false, false},
        KeyCase{"right_characters", 40, false, 20, true, false, 0, VK_Right, true, 21, true, false},
        KeyCase{"right_characters_at_the_end", 40, false, 39, true, false, 0, VK_Right, true, 39, true, false},
        KeyCase{"right_characters_to_append", 40, true, 39, true, false, 0, VK_Right, true, 40, true, false},
        KeyCase{"right_first_to_second_nibble", 40, false, 20, false, false, 0, VK_Right, true, 20, false, true},
        KeyCase{"right_second_nibble_to_next_byte", 40, false, 20, false, true, 0, VK_Right, true, 21, false, false},
        KeyCase{"ctrl_down_nothing", 40, false, 4, false, false, ssCtrl, VK_Down, true, 4, false, false},
        KeyCase{"down", 40, false, 4, true, false, 0, VK_Down, true, 20, true, false},
        KeyCase{"down_on_the_last_row", 40, false, 36, false, false, 0, VK_Down, true, 36, false, false},
        KeyCase{"other_key", 40, false, 20, false, false, 0, 'Q', false, 20, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// 4800 bytes at 16 a row make 300 data rows, and data rows start at row 2.
TEST_F(CaretTest, PageKeys) {
  SetData(editor, Sequence(16 * 300));
  const int32_t visible = editor.VisibleRowCount();
  ASSERT_GT(visible, 4);
  editor.SetTopRow(100);
  editor.MoveCaret(9, 110);
  EXPECT_TRUE(editor.HandleKey(ssCtrl, VK_Prior));  // the top visible row
  EXPECT_EQ(editor.Current(), (TGridCoord{9, 100}));
  EXPECT_EQ(editor.TopRow(), 100);
  EXPECT_TRUE(editor.HandleKey(ssCtrl, VK_Next));  // the bottom visible row
  EXPECT_EQ(editor.Current(), (TGridCoord{9, 100 + visible - 1}));
  EXPECT_EQ(editor.TopRow(), 100);
  editor.MoveCaret(9, 110);
  // Page Down scrolls by one row less than the visible count and moves the caret by the same
  // amount, keeping it in the same place on screen; Page Up undoes both.
  EXPECT_TRUE(editor.HandleKey(0, VK_Next));
  EXPECT_EQ(editor.TopRow(), 100 + visible - 1);
  EXPECT_EQ(editor.Current(), (TGridCoord{9, 110 + visible - 1}));
  EXPECT_TRUE(editor.HandleKey(0, VK_Prior));
  EXPECT_EQ(editor.TopRow(), 100);
  EXPECT_EQ(editor.Current(), (TGridCoord{9, 110}));
  editor.MoveCaret(9, 4);  // near the start: not above row 2
  EXPECT_TRUE(editor.HandleKey(0, VK_Prior));
  EXPECT_EQ(editor.TopRow(), 2);
  EXPECT_EQ(editor.Current(), (TGridCoord{9, 2}));
  const int32_t last = editor.RowCount() - 1;
  editor.MoveCaret(9, last - 2);  // near the end: the last row, the last page
  EXPECT_TRUE(editor.HandleKey(0, VK_Next));
  EXPECT_EQ(editor.Current(), (TGridCoord{9, last}));
  EXPECT_EQ(editor.TopRow(), editor.RowCount() - visible);
}

// A selection from 3 to 9 counts 7 bytes, so a SelCount of 7 means the key left it in place.
// Insert mode is switched off after each case so the next one starts in overwrite mode.
TEST_F(CaretTest, APlainKeyDropsTheSelectionOutsideInsertMode) {
  SetData(editor, Sequence(40));
  struct Case {
    const char* name;
    bool insert;
    TShiftState shift;
    int key;
    bool kept;
  };
  const Case cases[] = {
      {"plain key", false, 0, 'Q', false},
      {"with Ctrl", false, ssCtrl, 'Q', true},
      {"the Shift key itself", false, 0, VK_Shift, true},
      {"insert mode", true, 0, 'Q', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.SetInsertMode(c.insert);
    editor.SetSelStart(3);
    editor.SetSelEnd(9);
    editor.HandleKey(c.shift, c.key);
    EXPECT_EQ(editor.SelCount() == 7, c.kept);
    editor.SetInsertMode(false);
  }
  // Each case starts from a reset selection so a previous extension cannot carry over.
  for (TShiftState shift : {TShiftState(ssShift | ssAlt), TShiftState(ssCtrl)}) {
    editor.ResetSelection(false);
    EXPECT_FALSE(editor.HandleKey(shift, VK_Shift));  // only Shift, or Shift with Ctrl
    EXPECT_FALSE(editor.ExtendingSelection());
  }
  EXPECT_TRUE(editor.HandleKey(ssShift | ssCtrl, VK_Shift));
  EXPECT_TRUE(editor.ExtendingSelection());
}

// Bookmark 4 points past the 40 bytes and bookmark 5 at the append position 40. In overwrite mode
// both lie beyond the data, so their keys clear them and leave the caret on byte 7.
TEST_F(CaretTest, BookmarksBeyondTheDataAreDroppedByTheirKey) {
  SetData(editor, Sequence(40));
  THexBookmarks marks{};
  marks[4] = {50, 0};  // beyond the data
  marks[5] = {40, 1};  // the append position
  editor.SetBookmarks(marks);
  editor.MoveCaretToPosition(7, false);
  EXPECT_TRUE(editor.HandleKey(ssCtrl, '4'));
  EXPECT_EQ(editor.Bookmarks()[4].Position, -1);
  EXPECT_EQ(CaretCellPos(), 7);
  EXPECT_TRUE(editor.HandleKey(ssCtrl, '5'));  // not in overwrite mode
  EXPECT_EQ(editor.Bookmarks()[5].Position, -1);
  marks[5] = {40, 1};
  editor.SetBookmarks(marks);
  // In insert mode position 40 is a valid place, so the jump succeeds and lands in the character
  // pane that the mark's 1 records.
  editor.SetInsertMode(true);
  EXPECT_TRUE(editor.HandleKey(ssCtrl | ssAlt, '5'));  // with Ctrl, whatever else
  EXPECT_EQ(CaretCellPos(), 40);
  EXPECT_TRUE(editor.InCharPane());
}

// Whatever key is pressed wherever, at the narrowest and widest rows and on the
// append position, the caret stays on a cell that shows a byte (or the append
// position in insert mode).
TEST_F(CaretTest, EveryKeyLeavesTheCaretOnAValidCell) {
  // Rows of 1 and of 256 bytes, with sizes 0, 1, one row and 1000, cover empty data, a single byte
  // and a row that is exactly full.
  const int keys[] = {VK_Tab, VK_Prior, VK_Next, VK_End, VK_Home, VK_Left, VK_Up, VK_Right, VK_Down};
  const TShiftState shifts[] = {0, ssShift, ssCtrl};
  for (int32_t bytesPerRow : {1, 256}) {
    for (int32_t size : {0, 1, bytesPerRow, 1000}) {
      for (bool insert : {false, true}) {
        SCOPED_TRACE(::testing::Message() << bytesPerRow << " a row, " << size << " bytes, insert "
                                          << insert);
        SetData(editor, Sequence(size));
        editor.SetBytesPerRow(bytesPerRow);
        editor.SetInsertMode(insert);
        // last is the highest position the caret may hold: the append position size in insert
        // mode, otherwise the last byte, or 0 when there is no data.
        const int32_t last = insert ? size : std::max(0, size - 1);
        for (int32_t start : {0, last / 2, last}) {
          for (int key : keys) {
            for (TShiftState shift : shifts) {
              // Tab is tried from the character pane, and every other key from the hex pane.
              editor.MoveCaretToPosition(start, key == VK_Tab);
              editor.HandleKey(shift, key);
              ASSERT_TRUE(CaretOnAValidCell(editor, size, last)) << "key " << key << ", shift " << shift;
            }
          }
        }
        // The row width goes back to 16 before the next combination loads its data.
        editor.SetBytesPerRow(16);
      }
    }
  }
}

// The caret's width equals the character width and its height is two pixels under the row height.
// In overwrite mode the shape is filled out to its last column; in insert mode column 1 is white
// and column 2 black.
TEST_F(CaretTest, CaretFollowsFocusAndCellRectangle) {
  SetData(editor, Bytes(4000));
  window.SetFocused(true);
  editor.RebuildCaret();
  EXPECT_TRUE(window.CaretVisible());
  EXPECT_EQ(window.CaretShape().Width, editor.CharWidth());
  EXPECT_EQ(window.CaretShape().Height, editor.RowHeight() - 2);
  EXPECT_EQ(window.CaretShape().At(editor.CharWidth() - 1, 0), clWhite);  // overwrite: full block
  editor.SetInsertMode(true);  // under ckAuto the caret narrows to two pixels
  EXPECT_EQ(window.CaretShape().At(1, 0), clWhite);
  EXPECT_EQ(window.CaretShape().At(2, 0), clBlack);
  At(17);
  // The caret stands at the top-left corner of the current cell's rectangle.
  platform::Rect r = editor.CellRect(editor.Col(), editor.Row());
  EXPECT_EQ(window.CaretPos(), (platform::Point{r.Left, r.Top}));
  editor.SetTopRow(100);  // the caret's cell scrolled out of view
  // After scrolling, placing the caret again moves it to (-50, -50), outside the window.
  editor.PlaceCaretAtCurrentCell();
  EXPECT_EQ(window.CaretPos(), (platform::Point{-50, -50}));
}

}  // namespace
}  // namespace ostrel::testing
