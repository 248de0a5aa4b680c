// The colour set and the appearance settings: defaults, copying, and when a change
// repaints the editor.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "platform/headless/text_metrics.h"

namespace ostrel::testing {
namespace {

// Each default is compared with a named colour constant except ChangedBackground, which is checked
// against a raw unsigned value. Because c is a reference, the later checks see what SetColors
// writes into the editor's own set.
TEST_F(EditorTest, ColourDefaultsAndCopying) {
  THexColors& c = editor.Colors();
  EXPECT_EQ(c.Offset(), clBlack);
  EXPECT_EQ(c.OddColumn(), clBlue);
  EXPECT_EQ(c.EvenColumn(), clNavy);
  EXPECT_EQ(c.CursorFrame(), clNavy);
  EXPECT_EQ(c.Background(), clWindow);
  EXPECT_EQ(c.ChangedText(), clMaroon);
  EXPECT_EQ(c.ChangedBackground(), 0x00A8FFFFu);
  EXPECT_EQ(c.CurrentOffsetBackground(), clBtnShadow);
  EXPECT_EQ(c.OffsetBackGround(), clBtnFace);
  EXPECT_EQ(c.CurrentOffset(), clBtnHighlight);
  EXPECT_EQ(c.Grid(), clBtnFace);

  // A separate set with three colours changed and the rest at their defaults, so the copy below
  // shows both changed and unchanged values arriving.
  THexColors source(nullptr);
  source.SetBackground(0x102030);
  source.SetGrid(0x405060);
  source.SetCurrentOffset(0x708090);
  // Cleared first so that the whole-window check afterwards reflects only the copy.
  window.ClearRecords();
  editor.SetColors(source);
  EXPECT_EQ(c.Background(), 0x102030u);
  EXPECT_EQ(editor.Color(), 0x102030u);  // the editor's colour follows Background
  EXPECT_EQ(c.Grid(), 0x405060u);
  EXPECT_EQ(c.CurrentOffset(), 0x708090u);
  EXPECT_EQ(c.Offset(), clBlack);
  EXPECT_TRUE(window.WholeInvalidated());

  // Cleared again so the empty check covers just the next two calls: assigning from a TFont, and
  // setting Grid to the value it already holds.
  window.ClearRecords();
  TFont notColours;
  c.AssignColors(&notColours);  // another class: ignored
  c.SetGrid(0x405060);          // an equal value: nothing
  EXPECT_TRUE(window.Invalidations().empty());
  EXPECT_EQ(c.Background(), 0x102030u);
}

// While focused, hiding the selection changes nothing on screen and repaints nothing. Once
// unfocused, showing it again repaints the whole window, and of the next two calls only hiding it
// records an invalidation, so exactly one is counted.
TEST_F(EditorTest, SelectionLookSettingsRepaintOnlyWhenItShows) {
  SetData(editor, Sequence(40));
  window.SetFocused(true);
  editor.SetSelStart(3);
  editor.SetSelEnd(8);
  window.ClearRecords();
  editor.SetHideSelection(true);  // focused: the selection looks the same
  EXPECT_TRUE(window.Invalidations().empty());
  window.SetFocused(false);
  editor.SetHideSelection(false);
  EXPECT_TRUE(window.WholeInvalidated());
  window.ClearRecords();
  editor.SetHideSelection(true);
  editor.SetGraySelectionIfNotFocused(true);  // hidden anyway: no repaint for it
  ASSERT_EQ(window.Invalidations().size(), 1u);
  window.ClearRecords();
  // Clearing first means the single update counted comes from the gutter setting alone.
  editor.SetDrawGutter3D(false);  // at once
  EXPECT_EQ(window.Updates(), 1);
  editor.SetCaretKind(ckBottom);  // unfocused: stored only
  EXPECT_TRUE(window.CaretCalls().empty());
  window.SetFocused(true);
  editor.SetCaretKind(ckFull);
  EXPECT_TRUE(window.CaretExists());
  EXPECT_EQ(window.CaretPos(), (platform::Point{-50, -50}));
}

// The caret's width follows the headless character width for the new font size, and its height
// stays two pixels under the row height.
TEST_F(EditorTest, AFontChangeReshapesTheCaretOnlyWhileFocused) {
  SetData(editor, Sequence(40));
  editor.Font().SetSize(16);  // unfocused: laid out again, no caret made
  EXPECT_EQ(editor.CharWidth(), platform::headless::CharWidth(editor.Font().Spec()));
  EXPECT_TRUE(window.CaretCalls().empty());
  window.SetFocused(true);
  editor.Font().SetSize(22);
  const int width = platform::headless::CharWidth(editor.Font().Spec());
  EXPECT_EQ(editor.CharWidth(), width);
  EXPECT_TRUE(window.CaretVisible());
  EXPECT_EQ(window.CaretShape().Width, width);
  EXPECT_EQ(window.CaretShape().Height, editor.RowHeight() - 2);
}

}  // namespace
}  // namespace ostrel::testing
