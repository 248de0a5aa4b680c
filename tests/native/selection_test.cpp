// The selection model: SelStart/SelEnd, clamping, Seek, repainted rows, and the
// caret position queries.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

// SetSelStart moves the caret and the anchor. SetSelEnd then extends the selection from there, and
// SelFirst and SelLast are its lower and upper ends.
TEST_F(EditorTest, SelStartThenSelEndSelectsFromTheCaret) {
  SetData(editor, Sequence(40));
  editor.SetSelStart(5);
  editor.SetSelEnd(2);
  EXPECT_EQ(editor.SelAnchor(), 5);
  EXPECT_EQ(editor.SelFirst(), 2);
  EXPECT_EQ(editor.SelLast(), 5);
  EXPECT_EQ(editor.SelStart(), 5);
  EXPECT_EQ(editor.SelEnd(), 2);
  // The count includes both ends: 5 - 2 + 1 = 4.
  EXPECT_EQ(editor.SelCount(), 4);
  EXPECT_EQ(CaretCellPos(), 5);  // SelEnd does not move the caret
  editor.SetSelEnd(-1);           // drops the selection only
  EXPECT_EQ(editor.SelAnchor(), -1);
  // With no selection, SelStart and SelEnd both report the caret's byte.
  EXPECT_EQ(editor.SelStart(), 5);
  EXPECT_EQ(editor.SelEnd(), 5);
}

// With no data, only -1 (no selection) is accepted, and byte 0 cannot be a selection start.
TEST_F(EditorTest, SelectionRangeErrors) {
  SetData(editor, {});
  EXPECT_NO_THROW(editor.SetSelEnd(-1));
  try {
    editor.SetSelStart(0);
    FAIL();
  } catch (const EHexException& e) {
    EXPECT_STREQ(e.what(), "Invalid selection start");
  }
  SetData(editor, Sequence(10));
  editor.SetSelStart(4);
  editor.SetSelEnd(6);
  // For 10 bytes a selection end may be -1 to 9, so -2 and 10 are the nearest values outside that
  // range.
  for (int32_t bad : {-2, 10}) {
    try {
      editor.SetSelEnd(bad);
      ADD_FAILURE();
    } catch (const EHexException& e) {
      EXPECT_STREQ(e.what(), "Invalid selection end");
    }
  }
  // A selection start must name a byte, so -1 is refused as well as 10.
  EXPECT_THROW(editor.SetSelStart(-1), EHexException);
  EXPECT_THROW(editor.SetSelStart(10), EHexException);
  EXPECT_EQ(editor.SelFirst(), 4);  // unchanged by the refused calls
  EXPECT_EQ(editor.SelLast(), 6);
}

TEST_F(EditorTest, SetSelectionClampsToTheData) {
  SetData(editor, Sequence(10));
  editor.SetSelection(20, -5, 30);  // an end clamped to -1: no selection at all
  EXPECT_EQ(editor.SelAnchor(), -1);
  EXPECT_EQ(editor.SelFirst(), -1);
  EXPECT_EQ(editor.SelLast(), -1);
  // The anchor 3 and the start 1 are kept, and the end 40 is clamped to the last byte, 9.
  editor.SetSelection(3, 1, 40);
  EXPECT_EQ(editor.SelAnchor(), 3);
  EXPECT_EQ(editor.SelFirst(), 1);
  EXPECT_EQ(editor.SelLast(), 9);
  EXPECT_TRUE(editor.IsSelected(9));
  EXPECT_FALSE(editor.IsSelected(0));
}

// One Seek call: an offset, an origin code, and the caret position that Seek should return and
// leave.
struct SeekCase {
  int32_t offset;
  int origin;
  int32_t expected;
};

TEST_F(EditorTest, SeekMovesTheCaretWithinTheData) {
  SetData(editor, {});
  // With no data, Seek returns -1 whatever its arguments.
  EXPECT_EQ(editor.Seek(3, 0), -1);
  SetData(editor, Sequence(50));
  // The cases run in order on one caret. Origin 0 counts from byte 0, origin 1 from the caret (10
  // + 5 = 15), and origin 2 from the last byte (49 - 9 = 40). Results outside the data clamp to 0
  // or 49. The unknown origin 9 is expected to give 0, which is also where the case before it left
  // the caret.
  const SeekCase cases[] = {{10, 0, 10}, {5, 1, 15}, {-20, 1, 0},  {0, 2, 49},
                            {-9, 2, 40}, {7, 2, 49}, {-1, 0, 0},   {0, 9, 0}};
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset << " from " << c.origin);
    EXPECT_EQ(editor.Seek(c.offset, c.origin), c.expected);
    EXPECT_EQ(editor.CaretPos(), c.expected);
  }
}

TEST_F(EditorTest, CaretQueriesOnEmptyAndFilledData) {
  SetData(editor, {});
  EXPECT_EQ(editor.CaretPos(), 0);
  EXPECT_FALSE(editor.InCharPane());
  editor.MoveCaret(editor.HexColumnCount() + 3, 2);  // the first character cell
  // Column 35 means HexColumnCount() is 32 in the fixture's layout: 32 + 3 = 35.
  EXPECT_EQ(editor.Col(), 35);
  EXPECT_FALSE(editor.InCharPane());  // no data: never the character pane
  SetData(editor, Sequence(20));
  // The second argument places the caret in the character pane instead of the hex pane.
  editor.MoveCaretToPosition(19, true);
  EXPECT_TRUE(editor.InCharPane());
  editor.SetInsertMode(true);
  // In insert mode, position 20 of 20 bytes is the append cell one past the data.
  editor.MoveCaretToPosition(20, true);
  EXPECT_EQ(CaretCellPos(), 20);
  EXPECT_EQ(editor.CaretPos(), 19);  // clamped into the data
}

TEST_F(EditorTest, SelectionChangesRepaintOnlyTheirRows) {
  SetData(editor, Sequence(200));
  // Records left over from loading the data are cleared, so that only the selection calls are
  // measured.
  window.ClearRecords();
  editor.SetSelStart(20);  // rows 3 .. 3 of the caret move, nothing selected yet
  window.ClearRecords();
  editor.SetSelEnd(40);  // bytes 20 .. 40: grid rows 3 .. 4
  ASSERT_FALSE(window.Invalidations().empty());
  // The expected area starts at grid column 2, runs to the last column, and covers rows 3 and 4
  // only. It is invalidated without erasing the background.
  platform::Rect rows = editor.BoxRect(2, 3, editor.ColCount() - 1, 4);
  EXPECT_EQ(window.Invalidations().back().rect, rows);
  EXPECT_FALSE(window.Invalidations().back().erase);
  EXPECT_FALSE(window.WholeInvalidated());
  window.ClearRecords();
  // Dropping the selection repaints the same two rows in one invalidation.
  editor.ResetSelection(true);
  ASSERT_EQ(window.Invalidations().size(), 1u);
  EXPECT_EQ(window.Invalidations()[0].rect, rows);
}

TEST_F(EditorTest, SelectAllEndsOnTheLastByteOrTheAppendPosition) {
  SetData(editor, {});
  editor.SelectAll();
  EXPECT_EQ(editor.SelCount(), 0);
  SetData(editor, Sequence(20));
  editor.SelectAll();
  EXPECT_EQ(editor.SelFirst(), 0);
  EXPECT_EQ(editor.SelLast(), 19);
  EXPECT_EQ(editor.SelAnchor(), 0);
  // In overwrite mode the caret ends on the last byte.
  EXPECT_EQ(CaretCellPos(), 19);
  editor.SetInsertMode(true);
  // In insert mode the caret goes to the append cell at 20, but the selection still holds only the
  // 20 bytes.
  editor.SelectAll();
  EXPECT_EQ(CaretCellPos(), 20);
  EXPECT_EQ(editor.SelCount(), 20);
}

}  // namespace
}  // namespace ostrel::testing
