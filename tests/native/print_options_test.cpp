// The print settings: defaults, copying, the assignment error, and the print font.
#include <gtest/gtest.h>

#include "hexeditor_ex/hex_editor_ex.h"
#include "vcl/exceptions.h"

namespace ostrel {
namespace {

// A new editor's print options hold margins of 20, 15, 25 and 25, an empty header and footer, and
// the flag value 6.
TEST(PrintOptions, ANewEditorHasTheDefaults) {
  THexEditorEx editor;
  const THexPrintOptions& o = editor.PrintOptions();
  EXPECT_EQ(o.MarginLeft(), 20);
  EXPECT_EQ(o.MarginTop(), 15);
  EXPECT_EQ(o.MarginRight(), 25);
  EXPECT_EQ(o.MarginBottom(), 25);
  EXPECT_EQ(o.PageHeader(), "");
  EXPECT_EQ(o.PageFooter(), "");
  EXPECT_EQ(o.Flags(), 6);  // pfSelectionBold and pfMonochrome
  // The same value is built from the flag names, so the test fails if the named flags stop adding
  // up to 6.
  EXPECT_EQ(o.Flags(), PrintFlag(pfSelectionBold) | PrintFlag(pfMonochrome));
}

// SetPrintOptions copies the values into the object the editor already owns and keeps no link to
// the source.
TEST(PrintOptions, AssignCopiesAllSevenValuesAndTheObjectsStayApart) {
  THexPrintOptions source;
  source.SetMarginLeft(1);
  source.SetMarginTop(2);
  source.SetMarginRight(3);
  source.SetMarginBottom(4);
  source.SetPageHeader("head");
  source.SetPageFooter("foot");
  source.SetFlags(PrintFlag(pfSelectionOnly) | PrintFlag(pfUseBackgroundColor));
  THexEditorEx editor;
  THexPrintOptions* owned = &editor.PrintOptions();
  editor.SetPrintOptions(source);
  // The owned object keeps its address, so a reference taken before the assignment stays valid
  // after it.
  EXPECT_EQ(&editor.PrintOptions(), owned);
  // Margin(1) to Margin(4) read left, top, right and bottom, which were set to 1 to 4 in that
  // order.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(owned->Margin(i), i);
  // Header(0) reads the page header and Header(1) the page footer.
  EXPECT_EQ(owned->Header(0), "head");
  EXPECT_EQ(owned->Header(1), "foot");
  EXPECT_EQ(owned->Flags(), 9);
  // Changing the source after the assignment leaves the copy as it was.
  source.SetMarginLeft(99);
  source.SetPageHeader("changed");
  EXPECT_EQ(owned->MarginLeft(), 1);
  EXPECT_EQ(owned->PageHeader(), "head");
}

// Assign accepts only print options. A TFont or a null pointer throws EConvertError and leaves the
// defaults in place.
TEST(PrintOptions, AssigningAnotherClassFailsWithTheAssignmentError) {
  THexPrintOptions options;
  TFont font;
  try {
    options.Assign(&font);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TFont to a THexPrintOptions");
  }
  EXPECT_THROW(options.Assign(nullptr), EConvertError);
  EXPECT_EQ(options.MarginLeft(), 20);
}

TEST(PrintOptions, PrintFontIsACopyAndAssigningOneTurnsTheEditorFontOff) {
  THexEditorEx editor;
  EXPECT_EQ(editor.PrintFont().Name(), "Courier New");
  EXPECT_EQ(editor.PrintFont().Size(), 11);
  editor.Font().SetSize(20);  // later changes of Font stay out of PrintFont
  EXPECT_EQ(editor.PrintFont().Size(), 11);
  TFont font;
  font.SetName("Arial");
  // Setting a print font switches UseEditorFontForPrinting off.
  editor.SetPrintFont(font);
  EXPECT_EQ(editor.PrintFont().Name(), "Arial");
  EXPECT_FALSE(editor.UseEditorFontForPrinting());
  // Switching the editor font back on keeps the stored print font, so it still reads Arial.
  editor.SetUseEditorFontForPrinting(true);
  EXPECT_EQ(editor.PrintFont().Name(), "Arial");
}

}  // namespace
}  // namespace ostrel
