// The mouse: press and drag selection with the scrolling timer, the pending click
// on the selection, double clicks, pointer shapes, the insert-mode margin, and the
// drop marker.
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/window_messages.h"

namespace ostrel::testing {
namespace {

using platform::CursorShape;
using platform::Point;
using platform::VK_LButton;

class MouseTest : public InputTest {
 protected:
  // A left press, as the window reports it, with the button held down.
  void Down(Point p, TShiftState extra = 0) {
    Hold(VK_LButton, true);
    editor.MouseDown(mbLeft, ssLeft | extra, p.X, p.Y);
  }
  void Drag(Point p) { editor.MouseMove(ssLeft, p.X, p.Y); }
  void Up(Point p) {
    Hold(VK_LButton, false);
    editor.MouseUp(mbLeft, 0, p.X, p.Y);
  }
  void Click(Point p) {
    Down(p);
    Up(p);
  }
  void Select(int32_t first, int32_t last) {
    editor.SetSelStart(first);
    editor.SetSelEnd(last);
  }
};

TEST_F(MouseTest, PressAndDragSelectsFromThePressedByteToThePointer) {
  SetData(editor, Sequence(100));
  Down(MiddleOf(5));
  EXPECT_EQ(CaretCellPos(), 5);
  EXPECT_TRUE(editor.ExtendingSelection());
  EXPECT_TRUE(editor.Selecting());
  EXPECT_EQ(window.Timers().at(TCustomGrid::kSelectTimerId), 60u);
  for (int32_t p = 6; p <= 8; ++p) Drag(MiddleOf(p));
  Up(MiddleOf(8));
  EXPECT_EQ(editor.SelFirst(), 5);
  EXPECT_EQ(editor.SelLast(), 8);
  EXPECT_EQ(editor.SelAnchor(), 5);
  EXPECT_FALSE(editor.Selecting());
  EXPECT_TRUE(window.Timers().empty());
}

TEST_F(MouseTest, DraggingInTheCharacterPaneAndBackwards) {
  SetData(editor, Sequence(100));
  Down(MiddleOf(40, true));
  Drag(MiddleOf(20, true));
  Up(MiddleOf(20, true));
  EXPECT_EQ(editor.SelFirst(), 20);
  EXPECT_EQ(editor.SelLast(), 40);
  EXPECT_TRUE(editor.InCharPane());
}

TEST_F(MouseTest, APressOnTheSelectionWaitsForTheRelease) {
  SetData(editor, Sequence(100));
  Select(10, 20);  // the caret on 10
  Down(MiddleOf(15));
  EXPECT_EQ(CaretCellPos(), 10);  // the caret stays
  EXPECT_TRUE(editor.PendingSelectionClick());
  EXPECT_FALSE(editor.Selecting());
  EXPECT_EQ(editor.SelCount(), 11);
  Up(MiddleOf(15));
  EXPECT_EQ(editor.SelAnchor(), -1);  // collapsed onto the clicked byte
  EXPECT_EQ(CaretCellPos(), 15);
}

TEST_F(MouseTest, LeavingThePressedCellCancelsThePendingClick) {
  SetData(editor, Sequence(100));
  Select(10, 20);
  Point pressed = MiddleOf(15);
  Down(pressed);
  Drag({pressed.X + 1, pressed.Y});  // within the cell: the click stands
  EXPECT_TRUE(editor.PendingSelectionClick());
  Drag(MiddleOf(16));
  EXPECT_FALSE(editor.PendingSelectionClick());
  Up(MiddleOf(16));
  EXPECT_EQ(editor.SelFirst(), 10);  // the selection stays
  EXPECT_EQ(editor.SelLast(), 20);
}

TEST_F(MouseTest, APressTakesTheFocusAlsoOnTheSelectionAndTheGutter) {
  SetData(editor, Sequence(100));
  Select(10, 20);
  for (Point p : {MiddleOf(15), Middle(0, 4), MiddleOf(40)}) {
    window.SetFocused(false);
    Down(p);
    EXPECT_TRUE(window.Focused());
    Up(p);
  }
  window.SetFocused(false);
  editor.MouseDown(mbRight, ssRight, MiddleOf(40).X, MiddleOf(40).Y);
  EXPECT_FALSE(window.Focused());  // only the left button
}

// Presses and drags anywhere in the window, at the narrowest and widest rows and
// with the data empty, a byte long or longer than the view, leave the caret on a
// cell that shows a byte (or the append position in insert mode).
TEST_F(MouseTest, PressesAnywhereLeaveTheCaretOnAValidCell) {
  for (int32_t bytesPerRow : {1, 256}) {
    for (int32_t size : {0, 1, 5000}) {
      for (bool insert : {false, true}) {
        SCOPED_TRACE(::testing::Message() << bytesPerRow << " a row, " << size << " bytes, insert "
                                          << insert);
        SetData(editor, Sequence(size));
        editor.SetBytesPerRow(bytesPerRow);
        editor.SetInsertMode(insert);
        const int32_t last = insert ? size : std::max(0, size - 1);
        for (int y = -10; y < 620; y += 37) {
          for (int x = -10; x < 820; x += 23) {
            Down({x, y});
            Drag({x + 40, y + 40});
            Up({x + 40, y + 40});
            ASSERT_TRUE(CaretOnAValidCell(editor, size, last)) << "pressed at " << x << ", " << y;
            ASSERT_LE(editor.SelLast(), size - 1);
          }
        }
        editor.SetBytesPerRow(16);
      }
    }
  }
}

TEST_F(MouseTest, ADoubleClickStartsNoDragSelection) {
  SetData(editor, Sequence(100));
  Click(MiddleOf(5));
  Down(MiddleOf(5), ssDouble);
  EXPECT_FALSE(editor.ExtendingSelection());
  Drag(MiddleOf(9));
  Up(MiddleOf(9));
  EXPECT_EQ(editor.SelAnchor(), -1);
}

TEST_F(MouseTest, PointerShapes) {
  SetData(editor, Sequence(100));
  Select(10, 20);
  struct Case {
    const char* name;
    Point at;
    TShiftState shift;
    CursorShape shape;
  };
  const Case cases[] = {
      {"over the selection", MiddleOf(12), 0, CursorShape::Arrow},
      {"over the gutter", Middle(0, 3), 0, CursorShape::Arrow},
      {"over other bytes", MiddleOf(40), 0, CursorShape::IBeam},
      {"dragging over the selection", MiddleOf(12), ssLeft, CursorShape::IBeam},
      {"Shift over the selection", MiddleOf(12), ssShift, CursorShape::IBeam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.MouseMove(c.shift, c.at.X, c.at.Y);
    EXPECT_EQ(editor.Cursor(), c.shape);
  }
}

TEST_F(MouseTest, TheMarginAfterARowPointsAtTheNextRowInInsertMode) {
  SetData(editor, Sequence(32));
  editor.SetInsertMode(true);
  platform::Rect last = editor.CellRect(editor.ColCount() - 1, 2);
  Point margin{last.Right - 2, (last.Top + last.Bottom) / 2};
  int x = margin.X, y = margin.Y;
  EXPECT_EQ(editor.AdjustMousePoint(x, y), (TGridCoord{editor.ColCount() - 1 - 16, 3}));
  Click(margin);
  EXPECT_EQ(CaretCellPos(), 16);
  // On the last full row the margin is the append position.
  last = editor.CellRect(editor.ColCount() - 1, 3);
  Click({last.Right - 2, (last.Top + last.Bottom) / 2});
  EXPECT_EQ(CaretCellPos(), 32);
  // The left half of the same cell is the row's last character.
  Click({last.Left + 2, (last.Top + last.Bottom) / 2});
  EXPECT_EQ(CaretCellPos(), 31);
  editor.SetInsertMode(false);
  Click(margin);
  EXPECT_EQ(CaretCellPos(), 15);
}

TEST_F(MouseTest, LosingTheMouseCaptureEndsTheDragSelection) {
  SetData(editor, Sequence(16 * 200));
  Down(MiddleOf(16 * 3));
  Drag(MiddleOf(16 * 3 + 2));
  // Another window takes the mouse (a switch to another program with the button
  // held): the release will come there, not here.
  intptr_t result = 0;
  editor.WindowMessage(platform::kWmCaptureChanged, 0, 0x1234, result);
  Hold(VK_LButton, false);
  EXPECT_FALSE(editor.Selecting());
  EXPECT_TRUE(window.Timers().empty());
  const int32_t top = editor.TopRow();
  editor.TimerTick(300, 10000);
  EXPECT_EQ(editor.TopRow(), top);
  editor.MouseMove(0, MiddleOf(16 * 5).X, MiddleOf(16 * 5).Y);  // the pointer passing by
  EXPECT_EQ(CaretCellPos(), 16 * 3 + 2);
  EXPECT_EQ(editor.SelFirst(), 16 * 3);
  EXPECT_EQ(editor.SelLast(), 16 * 3 + 2);
}

TEST_F(MouseTest, TheMarginOfAShortLastRowIsTheAppendPosition) {
  SetData(editor, Sequence(20));  // row 3 holds 4 bytes: there is no row after it
  editor.SetInsertMode(true);
  platform::Rect last = editor.CellRect(editor.ColCount() - 1, 3);
  Point margin{last.Right - 2, (last.Top + last.Bottom) / 2};
  Down(margin);
  EXPECT_TRUE(editor.Selecting());
  EXPECT_EQ(CaretCellPos(), 20);
  Up(margin);
  // Dragging into that margin reaches the append position as well.
  Down(MiddleOf(17, true));
  Drag(margin);
  Up(margin);
  EXPECT_EQ(editor.SelFirst(), 17);
  EXPECT_EQ(editor.SelLast(), 19);
}

TEST_F(MouseTest, TheTimerScrollsTowardsAPointerBelowTheWindow) {
  SetData(editor, Sequence(16 * 200));
  Down(MiddleOf(16 * 3));
  int32_t top = editor.TopRow();
  editor.TimerTick(300, 10000);  // far below the last row
  editor.TimerTick(300, 10000);
  EXPECT_EQ(editor.TopRow(), top + 2);
  // The selection follows to the bottom edge.
  EXPECT_GT(editor.SelLast(), 16 * 3);
  EXPECT_EQ(editor.SelFirst(), 16 * 3);
  Up(MiddleOf(30));
  int32_t after = editor.TopRow();
  editor.TimerTick(300, 10000);  // not selecting any more
  EXPECT_EQ(editor.TopRow(), after);
}

TEST_F(MouseTest, DropMarker) {
  SetData(editor, Sequence(16 * 100));
  EXPECT_EQ(editor.DropPosition(), -1);
  Select(10, 20);
  EXPECT_EQ(editor.UpdateDropMarker(MiddleOf(15).X, MiddleOf(15).Y), 10);  // before the selection
  EXPECT_TRUE(editor.DropMarkerVisible());
  EXPECT_EQ(editor.DropPosition(), 10);
  EXPECT_EQ(editor.UpdateDropMarker(MiddleOf(33, true).X, MiddleOf(33, true).Y), 33);
  EXPECT_EQ((TGridCoord{editor.DropMarkerCol(), editor.DropMarkerRow()}),
            editor.CellAtPosition(33, true));
  EXPECT_EQ(editor.UpdateDropMarker(-5, -5), 0);  // outside every cell: the first byte

  // Over the top visible row the view scrolls up one row per call, down to row 2.
  editor.SetTopRow(5);
  for (int32_t expected : {4, 3, 2, 2}) {
    Point top = Middle(10, editor.TopRow());
    editor.UpdateDropMarker(top.X, top.Y);
    EXPECT_EQ(editor.TopRow(), expected);
  }
  editor.MouseUp(mbLeft, 0, 10, 10);  // a release hides the marker
  EXPECT_FALSE(editor.DropMarkerVisible());
  EXPECT_EQ(editor.DropPosition(), -1);
}

TEST_F(MouseTest, TheDropMarkerScrollsOneCellTowardsEachEdge) {
  window.SetClientRect({0, 0, 300, 200});  // both ways narrower than the grid
  SetData(editor, Sequence(16 * 100));
  editor.SetTopRow(10);
  editor.SetLeftCol(10);
  auto over = [&](int32_t col, int32_t row) {
    Point p = Middle(col, row);
    editor.UpdateDropMarker(p.X, p.Y);
    return TGridCoord{editor.LeftCol(), editor.TopRow()};
  };
  const int32_t lastRow = 10 + editor.VisibleRowCount() - 1;
  const int32_t lastCol = 10 + editor.VisibleColCount() - 1;
  EXPECT_EQ(over(12, lastRow), (TGridCoord{10, 11}));  // the bottom row: down one
  EXPECT_EQ(over(12, 11), (TGridCoord{10, 10}));        // the top row: up one
  EXPECT_EQ(over(lastCol, 12), (TGridCoord{11, 10}));   // the right column: right one
  EXPECT_EQ(over(11, 12), (TGridCoord{10, 10}));        // the left column: left one
  EXPECT_EQ(over(12, 12), (TGridCoord{10, 10}));        // inside: no scrolling
  // Over the gutter the marker goes to the row's first byte.
  Point gutter = Middle(0, 12);
  EXPECT_EQ(editor.UpdateDropMarker(gutter.X, gutter.Y), 16 * 10);
}

TEST_F(MouseTest, AMarkerShownAgainOverTheSameCellIsRepainted) {
  SetData(editor, Sequence(100));
  const Point p = MiddleOf(40);
  editor.UpdateDropMarker(p.X, p.Y);
  editor.HideDropMarker();  // the drag left the editor
  window.ClearRecords();
  editor.UpdateDropMarker(p.X, p.Y);  // and comes back over the same byte
  const platform::Rect cell = editor.CellRect(editor.DropMarkerCol(), editor.DropMarkerRow());
  bool repainted = false;
  for (const auto& i : window.Invalidations()) repainted |= i.rect == cell;
  EXPECT_TRUE(repainted);
  window.ClearRecords();
  editor.UpdateDropMarker(p.X, p.Y);  // shown and unmoved: nothing to repaint
  EXPECT_TRUE(window.Invalidations().empty());
}

TEST_F(MouseTest, TheDropPositionReachesTheEndOfTheData) {
  SetData(editor, Sequence(20));
  platform::Rect last = editor.CellRect(editor.ColCount() - 1, 3);
  EXPECT_EQ(editor.UpdateDropMarker(last.Right - 1, last.Top + 1), 20);
  editor.HideDropMarker();
  EXPECT_EQ(editor.DropPosition(), -1);
}

}  // namespace
}  // namespace ostrel::testing
