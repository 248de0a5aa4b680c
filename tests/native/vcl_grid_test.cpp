// The grid base: counts, sizes, cell rectangles, hit-testing, scrolling and the
// current cell's acceptance hook.
#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/recording_window.h"
#include "vcl/custom_grid.h"
#include "vcl/exceptions.h"

namespace ostrel {
namespace {

// A grid of 10 columns of 50 pixels and 100 rows of 20, with fixed row and column
// 0 (30 wide, 25 high), in a 300 x 205 window: after the fixed parts, 5 columns and
// 9 rows fit whole.
class GridTest : public ::testing::Test {
 protected:
  class Grid : public TCustomGrid {
   public:
    bool (*accept)(int32_t, int32_t) = nullptr;
    int topLeftChanges = 0;

   protected:
    bool AcceptCell(int32_t c, int32_t r) override { return accept ? accept(c, r) : true; }
    void TopLeftChanged() override { ++topLeftChanges; }
  };

  void SetUp() override {
    window.SetClientRect({0, 0, 300, 205});
    grid.AttachWindow(&window);
    grid.SetColCount(10);
    grid.SetRowCount(100);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetDefaultColWidth(50);
    grid.SetDefaultRowHeight(20);
    grid.SetColWidths(0, 30);
    grid.SetRowHeights(0, 25);
    window.ClearRecords();
  }

  platform::headless::RecordingWindow window;
  Grid grid;
};

TEST_F(GridTest, CellRectanglesAndHitTesting) {
  EXPECT_EQ(grid.CellRect(0, 0), (platform::Rect{0, 0, 30, 25}));
  EXPECT_EQ(grid.CellRect(1, 1), (platform::Rect{30, 25, 80, 45}));
  EXPECT_EQ(grid.CellRect(6, 1), (platform::Rect{280, 25, 300, 45}));  // cut at the edge
  EXPECT_EQ(grid.CellRect(7, 1), platform::Rect{});                     // out of view
  EXPECT_EQ(grid.CellRect(1, 10), platform::Rect{});
  EXPECT_EQ(grid.BoxRect(0, 2, 9, 3), (platform::Rect{0, 45, 300, 85}));
  EXPECT_EQ(grid.MouseCoord(29, 24), (TGridCoord{0, 0}));
  EXPECT_EQ(grid.MouseCoord(30, 25), (TGridCoord{1, 1}));
  EXPECT_EQ(grid.MouseCoord(299, 204), (TGridCoord{6, 9}));
  EXPECT_EQ(grid.MouseCoord(-1, 5), (TGridCoord{-1, -1}));
  EXPECT_EQ(grid.VisibleColCount(), 5);
  EXPECT_EQ(grid.VisibleRowCount(), 9);
}

TEST_F(GridTest, ScrollingClampsAndMovesTheCells) {
  grid.SetTopRow(50);
  EXPECT_EQ(grid.TopRow(), 50);
  EXPECT_EQ(grid.CellRect(1, 50), (platform::Rect{30, 25, 80, 45}));
  EXPECT_EQ(grid.CellRect(1, 49), platform::Rect{});
  EXPECT_EQ(grid.MouseCoord(35, 30), (TGridCoord{1, 50}));
  EXPECT_EQ(grid.topLeftChanges, 1);
  EXPECT_TRUE(window.WholeInvalidated());
  grid.SetTopRow(1000);  // the last row ends at the bottom at most: 9 whole rows
  EXPECT_EQ(grid.TopRow(), 91);
  grid.SetTopRow(-5);
  EXPECT_EQ(grid.TopRow(), 1);
  grid.SetLeftCol(100);
  EXPECT_EQ(grid.LeftCol(), 5);
  auto bar = window.Scroll(true);
  ASSERT_TRUE(bar.has_value());
  EXPECT_EQ(bar->Max, 98);
  EXPECT_EQ(bar->Pos, 0);
}

TEST_F(GridTest, MovingTheCurrentCellAsksAndScrollsIntoView) {
  grid.FocusCell(3, 40, true);
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 40}));
  EXPECT_EQ(grid.TopRow(), 32);  // rows 32 .. 40 fill the view
  grid.FocusCell(3, 5, true);
  EXPECT_EQ(grid.TopRow(), 5);
  grid.accept = [](int32_t c, int32_t) { return c != 4; };
  grid.FocusCell(4, 6, true);
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 5}));
  EXPECT_THROW(grid.FocusCell(10, 1, true), EInvalidGridOperation);
  EXPECT_THROW(grid.FocusCell(-1, -1, true), EInvalidGridOperation);
  grid.SetRowCount(20);  // a smaller grid keeps the current cell inside it
  grid.FocusCell(2, 19, true);
  grid.SetRowCount(10);
  EXPECT_EQ(grid.Row(), 9);
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(GridTest, FixedCountsMustStayBelowTheCounts) {
  try {
    grid.SetFixedRows(100);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Fixed row count must be less than row count");
  }
  EXPECT_THROW(grid.SetFixedCols(10), EInvalidGridOperation);
  EXPECT_EQ(grid.FixedRows(), 1);
}

TEST_F(GridTest, MillionsOfRowsCostNothingPerRow) {
  grid.SetRowCount(2000000000);
  grid.SetTopRow(1999999000);
  EXPECT_EQ(grid.TopRow(), 1999999000);
  grid.FocusCell(1, 1999999999, true);
  EXPECT_EQ(grid.TopRow(), 1999999991);
  EXPECT_EQ(grid.MouseCoord(35, 204), (TGridCoord{1, 1999999999}));
  grid.SetDefaultRowHeight(0);  // zero-height rows: all of them fit
  EXPECT_EQ(grid.TopRow(), 1);
}

// Widths and heights come from scripts (the gutter width): a negative one counts
// as an empty cell, and extreme ones keep every pixel sum in range.
TEST_F(GridTest, NegativeAndExtremeSizesKeepTheGeometrySane) {
  const int sizes[] = {-1, -1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    grid.SetColWidths(0, size);
    grid.SetRowHeights(0, size);
    const bool negative = size < 0;
    EXPECT_EQ(grid.CellRect(0, 0).Empty(), negative);
    platform::Rect r = grid.CellRect(1, 1);
    if (negative) EXPECT_EQ(r, (platform::Rect{0, 0, 50, 20}));
    else EXPECT_TRUE(r.Empty());
    EXPECT_EQ(grid.MouseCoord(5, 5), negative ? (TGridCoord{1, 1}) : (TGridCoord{0, 0}));
    EXPECT_GE(grid.VisibleColCount(), 1);
    grid.FocusCell(9, 99, true);
    grid.SetTopRow(50);
    grid.SetLeftCol(3);
    EXPECT_GE(grid.TopRow(), 1);
    EXPECT_LE(grid.TopRow(), 99);
    EXPECT_GE(grid.LeftCol(), 1);
    EXPECT_LE(grid.LeftCol(), 9);
    grid.FocusCell(1, 1, true);
  }
}

TEST_F(GridTest, SelectingWithTheMouseAndTheTimer) {
  window.SetFocused(false);
  grid.MouseDown(mbLeft, ssLeft, 35, 30);  // the focus comes with the press
  EXPECT_TRUE(grid.Selecting());
  EXPECT_EQ(grid.Current(), (TGridCoord{1, 1}));
  EXPECT_EQ(window.Timers().count(TCustomGrid::kSelectTimerId), 1u);
  grid.MouseMove(ssLeft, 135, 70);
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 3}));
  grid.TimerTick(135, 300);  // below the grid: one row down
  EXPECT_EQ(grid.TopRow(), 2);
  grid.MouseUp(mbLeft, 0, 135, 300);
  EXPECT_FALSE(grid.Selecting());
  EXPECT_TRUE(window.Timers().empty());
  grid.MouseDown(mbLeft, ssLeft | ssDouble, 35, 30);
  EXPECT_FALSE(grid.Selecting());
}

}  // namespace
}  // namespace ostrel
