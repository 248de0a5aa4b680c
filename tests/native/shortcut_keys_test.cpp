// The extended editor's shortcut keys and its zoom on the wheel: exact modifiers,
// the conditions, and what is left to the grid.
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace ostrel::testing {
namespace {

// Keys that the extended editor does not consume reach the grid's OnKeyDown and are recorded, in
// order, in reachedGrid.
class ShortcutKeysTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    editor.OnKeyDown = [this](TObject*, int& key, TShiftState) { reachedGrid.push_back(key); };
  }
  std::vector<int> reachedGrid;
};

// Press returning 0 means the shortcut consumed the key. Ctrl+A does this even with no data, where
// it selects nothing.
TEST_F(ShortcutKeysTest, CtrlASelectsEverythingAndIsAlwaysHandled) {
  SetData(editor, {});
  EXPECT_EQ(Press('A', ssCtrl), 0);
  EXPECT_EQ(editor.SelAnchor(), -1);
  SetData(editor, Sequence(40));
  EXPECT_EQ(Press('A', ssCtrl), 0);
  EXPECT_EQ(editor.SelFirst(), 0);
  EXPECT_EQ(editor.SelLast(), 39);
  EXPECT_TRUE(reachedGrid.empty());
}

TEST_F(ShortcutKeysTest, UndoAndRedoKeysWhenThereIsSomethingToDo) {
  SetData(editor, Sequence(10));
  EXPECT_NE(Press('Z', ssCtrl), 0);  // nothing to undo: the grid gets it
  EXPECT_EQ(reachedGrid, (std::vector<int>{'Z'}));
  At(3);
  // Typing two digits makes two undo steps: the first F turns byte 3 into 0xF3, and the second
  // makes it 0xFF.
  Type("FF");
  EXPECT_EQ(editor.Data(3), 0xFF);
  EXPECT_EQ(Press('Z', ssCtrl), 0);
  EXPECT_EQ(Press('Z', ssCtrl), 0);
  EXPECT_EQ(editor.Data(3), 3);
  // Ctrl+Shift+Z redoes only the latest undo, which brings back 0xF3 and not 0xFF.
  EXPECT_EQ(Press('Z', ssCtrl | ssShift), 0);  // redoes the last undo only
  EXPECT_EQ(editor.Data(3), 0xF3);
  EXPECT_NE(Press('Z', ssCtrl | ssShift), 0);  // nothing more to redo
  // Ctrl+Alt+Z is left to the grid and changes nothing.
  EXPECT_NE(Press('Z', ssCtrl | ssAlt), 0);    // not a shortcut
  EXPECT_EQ(editor.Data(3), 0xF3);
}

struct ZoomCase {
  const char* name;
  TShiftState shift;
  int delta;
  int32_t bytesPerRow;
  int fontSize;
  bool zoomOnWheel;
  int32_t expectedBytesPerRow;
  int expectedFontSize;
  bool caretMoves;  // the notch went to the grid, which moves the caret a row
};

// Each ZoomCase sets the bytes per row, the font size and the zoom switch before one wheel event.
class WheelZoomTest : public InputTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(WheelZoomTest, ZoomsOrMovesTheCaret) {
  const ZoomCase& c = GetParam();
  SetData(editor, Sequence(2000));
  editor.SetBytesPerRow(c.bytesPerRow);
  editor.Font().SetSize(c.fontSize);
  editor.SetZoomOnWheel(c.zoomOnWheel);
  // The caret starts on the first byte of row 4, so a notch passed to the grid moves it off that
  // byte.
  At(c.bytesPerRow * 4);
  editor.DoMouseWheel(c.shift, c.delta, 10, 10);
  EXPECT_EQ(editor.BytesPerRow(), c.expectedBytesPerRow);
  EXPECT_EQ(editor.Font().Size(), c.expectedFontSize);
  EXPECT_EQ(CaretCellPos() != c.bytesPerRow * 4, c.caretMoves);  // zoom keeps the caret's byte
}

// Ctrl changes the bytes per row by one per 120-unit notch, within 1 to 256. Alt changes the font
// by one point, not below 2. At a limit, with a mouse button held, with Shift added, or with zoom
// off, the notch goes to the grid. A delta of 240 counts as two notches: 16 + 2 = 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelZoomTest,
    ::testing::Values(ZoomCase{"ctrl_down_fewer_bytes", ssCtrl, -120, 16, 11, true, 15, 11, false},
                      ZoomCase{"ctrl_up_more_bytes", ssCtrl, 120, 16, 11, true, 17, 11, false},
                      ZoomCase{"ctrl_down_at_one_byte", ssCtrl, -120, 1, 11, true, 1, 11, true},
                      ZoomCase{"ctrl_up_at_256_bytes", ssCtrl, 120, 256, 11, true, 256, 11, true},
                      ZoomCase{"alt_down_smaller_font", ssAlt, -120, 16, 11, true, 16, 10, false},
                      ZoomCase{"alt_up_larger_font", ssAlt, 120, 16, 11, true, 16, 12, false},
                      ZoomCase{"alt_down_at_three_points", ssAlt, -120, 16, 3, true, 16, 2, false},
                      ZoomCase{"alt_down_at_two_points", ssAlt, -120, 16, 2, true, 16, 2, true},
                      ZoomCase{"ctrl_with_a_button_held", ssCtrl | ssLeft, -120, 16, 11, true, 16, 11,
                               true},
                      ZoomCase{"ctrl_shift", ssCtrl | ssShift, -120, 16, 11, true, 16, 11, true},
                      ZoomCase{"zoom_off", ssCtrl, -120, 16, 11, false, 16, 11, true},
                      ZoomCase{"two_notches", ssCtrl, 240, 16, 11, true, 18, 11, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After Ctrl widens the rows, byte 1000 still holds the caret, and the caret stays in the
// character pane.
TEST_F(ShortcutKeysTest, ZoomingKeepsTheCaretOnItsByte) {
  SetData(editor, Sequence(2000));
  At(1000, true);
  editor.DoMouseWheel(ssCtrl, 120, 10, 10);
  EXPECT_EQ(CaretCellPos(), 1000);
  EXPECT_TRUE(editor.InCharPane());
  int width = editor.CharWidth();
  editor.DoMouseWheel(ssAlt, 120, 10, 10);
  EXPECT_GT(editor.CharWidth(), width);  // the layout follows the font
}

}  // namespace
}  // namespace ostrel::testing
