// The extended editor: its defaults, and backups over the POSIX file layer.
#include "tests/shared/backup_contract.h"

namespace ostrel {
namespace {

TEST(HexEditorEx, StartsWithTheDefaultsOfTheExtendedEditor) {
  THexEditorEx editor;
  EXPECT_TRUE(editor.CreateBackup());
  EXPECT_EQ(editor.BackupExtension(), ".bak");
  EXPECT_FALSE(editor.OleDragDrop());
  EXPECT_EQ(editor.DropFormat(), 0);
  EXPECT_EQ(editor.PasteFormat(), 0);
  EXPECT_FALSE(editor.Dragging());
  EXPECT_FALSE(editor.DragPending());
  EXPECT_FALSE(editor.ClipboardAsHexText());
  EXPECT_FALSE(editor.FlushClipboardAtShutDown());
  EXPECT_TRUE(editor.SupportsOtherClipFormats());
  EXPECT_TRUE(editor.UseEditorFontForPrinting());
  EXPECT_TRUE(editor.ZoomOnWheel());
  EXPECT_EQ(editor.OffsetPopupMenu(), nullptr);
  EXPECT_FALSE(editor.OnQueryPublicProperty);
  // The print font is a copy of the editor's font, not the font itself.
  EXPECT_EQ(editor.PrintFont().Spec(), editor.Font().Spec());
  EXPECT_EQ(editor.PrintFont().Name(), "Courier New");
  editor.Font().SetSize(20);
  EXPECT_EQ(editor.PrintFont().Size(), 11);
}

TEST(HexEditorEx, SettingThePrintFontCopiesItAndPrintsWithIt) {
  THexEditorEx editor;
  TFont font;
  font.SetName("Arial");
  editor.SetPrintFont(font);
  font.SetName("Times");
  EXPECT_EQ(editor.PrintFont().Name(), "Arial");
  EXPECT_FALSE(editor.UseEditorFontForPrinting());
}

}  // namespace
}  // namespace ostrel
