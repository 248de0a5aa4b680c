// Where the caret may stand and how the key commands move it: AcceptCell,
// ValidateCell, selection by moving with Shift, and bookmarks by key.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"

namespace ostrel::testing {
namespace {

using platform::VK_Down;
using platform::VK_End;
using platform::VK_LButton;
using platform::VK_Next;
using platform::VK_Right;
using platform::VK_Shift;
using platform::VK_Tab;

class CaretTest : public EditorTest {
 protected:
  void At(int32_t position, bool secondNibble = false) {
    TGridCoord cell = editor.CellAtPosition(position, false);
    editor.MoveCaret(cell.X + (secondNibble ? 1 : 0), cell.Y);
  }
  bool OnSecondNibble() { return editor.Col() % 2 == 1; }
};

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

TEST_F(CaretTest, ThePaneSeparatorHoldsNoCaret) {
  SetData(editor, Sequence(40));
  At(3);
  editor.MoveCaret(34, 2);
  EXPECT_EQ(CaretCellPos(), 3);
  platform::headless::Scripted().SetKeyDown(VK_LButton, true);
  editor.MoveCaret(34, 2);
  EXPECT_EQ(editor.Current(), (TGridCoord{33, 2}));  // the row's last hex column
}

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
  platform::Rect r = editor.CellRect(editor.Col(), editor.Row());
  EXPECT_EQ(window.CaretPos(), (platform::Point{r.Left, r.Top}));
  editor.SetTopRow(100);  // the caret's cell scrolled out of view
  editor.PlaceCaretAtCurrentCell();
  EXPECT_EQ(window.CaretPos(), (platform::Point{-50, -50}));
}

}  // namespace
}  // namespace ostrel::testing
