// How the editor follows its window: focus builds and removes the caret, the
// scroll bars follow the grid and scroll it in full 32-bit positions, the wheel
// moves the caret, and a resize places the caret through the posted message.
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/window_messages.h"

namespace ostrel::testing {
namespace {

using platform::Point;

class WindowReactionsTest : public InputTest {
 protected:
  int32_t LastTopRow() { return editor.RowCount() - editor.VisibleRowCount(); }
};

TEST_F(WindowReactionsTest, FocusBuildsTheCaretAndLosingItRemovesIt) {
  SetData(editor, Sequence(100));
  At(20);
  editor.DoExit();
  window.SetFocused(false);
  EXPECT_FALSE(window.CaretExists());
  EXPECT_FALSE(editor.ExtendingSelection());
  EXPECT_TRUE(window.WholeInvalidated());

  window.ClearRecords();
  window.SetFocused(true);
  editor.DoEnter();
  EXPECT_TRUE(window.CaretVisible());
  platform::Rect r = editor.CellRect(editor.Col(), editor.Row());
  EXPECT_EQ(window.CaretPos(), (Point{r.Left, r.Top}));
  EXPECT_TRUE(window.WholeInvalidated());
}

TEST_F(WindowReactionsTest, ScrollBarsFollowTheGrid) {
  SetData(editor, Bytes(16 * 1000));
  auto bar = window.Scroll(true);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Min, 0);
  EXPECT_EQ(bar->Max, 1000 - 1);  // the data rows, less the two fixed ones
  EXPECT_EQ(bar->Page, editor.VisibleRowCount());
  EXPECT_EQ(bar->Pos, 0);
  editor.SetTopRow(300);
  EXPECT_EQ(window.Scroll(true)->Pos, 298);
}

TEST_F(WindowReactionsTest, ScrollRequestsMoveTheViewAndTheCaretFollows) {
  SetData(editor, Bytes(16 * 1000));
  At(0);
  const int32_t page = editor.VisibleRowCount();
  struct Case {
    int code;
    int position;
    int32_t expectedTop;
  };
  const Case cases[] = {
      {scLineDown, 0, 3},
      {scPageDown, 0, 3 + page},
      {scLineUp, 0, 2 + page},
      {scPageUp, 0, 2},
      {scLineUp, 0, 2},  // not above the first row
      {scTrack, 500, 502},
      {scPosition, 700, 702},
      {scBottom, 0, LastTopRow()},
      {scTrack, 5000, LastTopRow()},  // beyond the end: the last page
      {scTop, 0, 2},
      {scEndScroll, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    editor.ScrollBarMessage(true, c.code, c.position);
    EXPECT_EQ(editor.TopRow(), c.expectedTop);
    EXPECT_EQ(window.Scroll(true)->Pos, c.expectedTop - 2);
  }
  // The caret's cell is scrolled out of view: the caret waits outside the window.
  editor.ScrollBarMessage(true, scPosition, 700);
  EXPECT_EQ(window.CaretPos(), (Point{-50, -50}));
  editor.ScrollBarMessage(true, scTop, 0);
  platform::Rect r = editor.CellRect(editor.Col(), editor.Row());
  EXPECT_EQ(window.CaretPos(), (Point{r.Left, r.Top}));
}

TEST_F(WindowReactionsTest, TheThumbReachesRowsBeyondSixteenBits) {
  // 4 MiB at 16 bytes a row: 262144 rows, four times what 16 bits can name.
  SetData(editor, Bytes(4 << 20));
  editor.ScrollBarMessage(true, scTrack, 200000);
  EXPECT_EQ(editor.TopRow(), 200002);
  editor.ScrollBarMessage(true, scTrack, window.Scroll(true)->Max - window.Scroll(true)->Page + 1);
  EXPECT_EQ(editor.TopRow(), LastTopRow());
  EXPECT_EQ(editor.TopRow() + editor.VisibleRowCount() - 1, editor.RowCount() - 1);
}

TEST_F(WindowReactionsTest, TheWheelMovesTheCaretARowPerNotch) {
  SetData(editor, Sequence(200));
  At(20);
  editor.DoMouseWheel(0, -120, 10, 10);
  EXPECT_EQ(CaretCellPos(), 36);
  editor.DoMouseWheel(0, -240, 10, 10);
  EXPECT_EQ(CaretCellPos(), 68);
  editor.DoMouseWheel(0, 60, 10, 10);  // half a notch does nothing yet
  EXPECT_EQ(CaretCellPos(), 68);
  editor.DoMouseWheel(0, 60, 10, 10);
  EXPECT_EQ(CaretCellPos(), 52);
  int handled = 0;
  editor.OnMouseWheelUp = [&](TObject*, TShiftState, Point, bool& used) {
    ++handled;
    used = true;
  };
  editor.DoMouseWheel(0, 120, 10, 10);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(CaretCellPos(), 52);  // the event took the notch
}

TEST_F(WindowReactionsTest, AResizePlacesTheCaretOnceTheNewLayoutIsInForce) {
  SetData(editor, Bytes(16 * 1000));
  At(16 * 30);
  window.SetClientRect({0, 0, 800, 200});
  editor.Resize();
  std::vector<platform::headless::RecordingWindow::Message> posted = window.TakePosted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, platform::kWmUser + 3);
  EXPECT_EQ(posted[0].wParam, 7u);
  EXPECT_EQ(posted[0].lParam, 7);
  window.ClearRecords();
  intptr_t result = 0;
  editor.WindowMessage(posted[0].message, 8, 7, result);  // another first parameter: ignored
  EXPECT_TRUE(window.CaretCalls().empty());
  editor.WindowMessage(posted[0].message, posted[0].wParam, posted[0].lParam, result);
  ASSERT_FALSE(window.CaretCalls().empty());
  EXPECT_EQ(window.CaretCalls().back().kind, platform::headless::RecordingWindow::CaretCall::Move);
}

TEST_F(WindowReactionsTest, OnTopLeftChangedNamesTheEditor) {
  SetData(editor, Bytes(16 * 1000));
  TObject* sender = nullptr;
  editor.OnTopLeftChanged = [&](TObject* s) { sender = s; };
  editor.SetTopRow(40);
  EXPECT_EQ(sender, &editor);
}

}  // namespace
}  // namespace ostrel::testing
