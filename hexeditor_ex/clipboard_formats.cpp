// Registered format numbers, display names and the accepted-format lists.
#include "hexeditor_ex/clipboard_formats.h"

#include <array>

namespace ostrel {

namespace {

// Display names of the standard formats 1 to 16, as the string table holds them.
constexpr std::array<const char*, 16> kStandardNames = {
    "Text",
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
    "Text Locale",
};

// Blanks and control characters at either end go, as the component library's Trim
// takes them.
std::string TrimBlanks(const std::string& text) {
  // Every byte at or below space counts as blank, so tabs, line ends and NUL padding go too; the
  // unsigned cast keeps bytes above 0x7F from counting as blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  // When every character is blank, first meets last and the result is empty.
  return text.substr(first, last - first);
}

}  // namespace

const THexClipFormats& ClipFormats() {
  // The lambda runs once, on the first call, so registration waits until a format is first needed;
  // any name the system refuses leaves its number 0.
  static const THexClipFormats formats = [] {
    THexClipFormats f;
    f.CF_EDITOR = RegisterClipFormat(kEditorFormatName);
    f.CF_RTF = RegisterClipFormat(kRtfFormatName);
    f.CF_FILECONTENTS = RegisterClipFormat(kFileContentsFormatName);
    f.CF_FILEGROUPDESCRIPTOR = RegisterClipFormat(kFileGroupDescriptorFormatName);
    f.CF_PERFORMEDDROPEFFECT = RegisterClipFormat(kPerformedDropEffectFormatName);
    f.CF_LOGICALPERFORMEDDROPEFFECT = RegisterClipFormat(kLogicalPerformedDropEffectFormatName);
    return f;
  }();
  return formats;
}

std::string FormatDisplayName(TClipFormat format, const std::string& registeredName) {
  // Format 1 takes index 0 ("Text") and 16 takes index 15; 0 and anything above 16 fall through to
  // the registered name.
  if (format >= 1 && format <= kStandardNames.size()) return kStandardNames[format - 1];
  std::string name = TrimBlanks(registeredName);
  if (!name.empty()) return name;
  // For example, format 49322 with a blank registered name shows as "(49322)".
  name = '(';
  name += std::to_string(format);
  name += ')';
  return name;
}

TClipFormats AcceptedFormats(bool supportsOtherFormats) {
  const THexClipFormats& own = ClipFormats();
  // The editor's own format comes first, so it is preferred over a file list when both are
  // offered.
  if (!supportsOtherFormats) return {own.CF_EDITOR, cfHDrop};
  // The fifteen entries run in order of preference, with the system's file list and text ahead of
  // pictures and sound.
  return {own.CF_EDITOR, cfHDrop,     cfText,    own.CF_RTF, cfUnicodeText,
          cfBitmap,      cfPalette,   cfMetafilePict, cfTiff, cfOemText,
          cfDib,         cfRiff,      cfWave,    cfEnhMetafile, cfLocale};
}

}  // namespace ostrel
