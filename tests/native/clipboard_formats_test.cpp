// Registered formats, the names the format dialog shows and the accepted lists.
#include "hexeditor_ex/clipboard_formats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ostrel {
namespace {

// The six registered numbers go into a set, so a set of size six shows that no two registrations
// share a number; each must be at or above 0xC000, the range the clipboard hands out for
// registered names.
TEST(ClipboardFormats, TheSixFormatsAreRegisteredOnceAndApart) {
  const THexClipFormats& own = ClipFormats();
  std::set<TClipFormat> numbers = {own.CF_EDITOR, own.CF_RTF, own.CF_FILECONTENTS,
                                   own.CF_FILEGROUPDESCRIPTOR, own.CF_PERFORMEDDROPEFFECT,
                                   own.CF_LOGICALPERFORMEDDROPEFFECT};
  EXPECT_EQ(numbers.size(), 6u);
  for (TClipFormat n : numbers) EXPECT_GE(n, 0xC000);
  // ClipFormats returns the same object on every call, and registering the editor's name again
  // yields the number already held.
  EXPECT_EQ(&ClipFormats(), &own);
  EXPECT_EQ(RegisterClipFormat(kEditorFormatName), own.CF_EDITOR);
}

// Numbers 1 to 16 are standard formats and take a fixed name, whatever text is passed.
TEST(ClipboardFormats, DisplayNamesOfTheStandardFormatsAndOfRegisteredOnes) {
  const char* expected[] = {"Text",
                            "Bitmap Picture",
                            "Metafile Picture",
                            "Microsoft Symbolic Link (SYLK) data",
                            "Software Arts' Data Interchange Format",
                            "Tagged Image File Format (TIFF) Picture",
                            "OEM Text",
                            "Device Independent Bitmap Picture",
                            "Color Palete",
                            "Pen Data",
                            "RIFF Audio Data",
                            "Wave Audio",
                            "Unicode Text",
                            "Enhanced Metafile Picture",
                            "File List",
                            "Text Locale"};
  for (TClipFormat n = 1; n <= 16; ++n) {
    EXPECT_EQ(FormatDisplayName(n, "ignored"), expected[n - 1]) << n;
  }
  // Other numbers use the given name trimmed of blanks and tabs, or the number in parentheses when
  // nothing is left: 0xC123 shows as "(49443)", and 0 and 17 fall under the same rule.
  EXPECT_EQ(FormatDisplayName(0xC123, "  HTML Format \t"), "HTML Format");
  EXPECT_EQ(FormatDisplayName(0xC123, "   "), "(49443)");
  EXPECT_EQ(FormatDisplayName(17, ""), "(17)");
  EXPECT_EQ(FormatDisplayName(0, ""), "(0)");
}

TEST(ClipboardFormats, AcceptedFormatsInOrderOfPreference) {
  const THexClipFormats& own = ClipFormats();
  // With true, the editor's own format and file drops come first, then text, rich text and the
  // picture, sound and locale formats; with false, only the first two.
  EXPECT_EQ(AcceptedFormats(true),
            (TClipFormats{own.CF_EDITOR, cfHDrop, cfText, own.CF_RTF, cfUnicodeText, cfBitmap,
                          cfPalette, cfMetafilePict, cfTiff, cfOemText, cfDib, cfRiff, cfWave,
                          cfEnhMetafile, cfLocale}));
  EXPECT_EQ(AcceptedFormats(false), (TClipFormats{own.CF_EDITOR, cfHDrop}));
}

}  // namespace
}  // namespace ostrel
