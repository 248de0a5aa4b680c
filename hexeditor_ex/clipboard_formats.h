// Clipboard formats of the editor's data exchange: the system's standard format
// numbers, the six formats the editor registers by name, the display names the
// format dialog shows, the formats accepted on paste and drop, and the drop
// effects and key-state bits that OLE passes around.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

using TClipFormat = uint16_t;
using TClipFormats = std::vector<TClipFormat>;

// The system's standard formats, by their fixed numbers.
enum : TClipFormat {
  cfText = 1, cfBitmap = 2, cfMetafilePict = 3, cfSylk = 4, cfDif = 5, cfTiff = 6,
  cfOemText = 7, cfDib = 8, cfPalette = 9, cfPenData = 10, cfRiff = 11, cfWave = 12,
  cfUnicodeText = 13, cfEnhMetafile = 14, cfHDrop = 15, cfLocale = 16
};

// The names the editor registers its formats under.
inline constexpr char kEditorFormatName[] = "THexEditor Clipboard Format";
inline constexpr char kRtfFormatName[] = "Rich Text Format";
inline constexpr char kFileContentsFormatName[] = "FileContents";
inline constexpr char kFileGroupDescriptorFormatName[] = "FileGroupDescriptor";
inline constexpr char kPerformedDropEffectFormatName[] = "Performed DropEffect";
inline constexpr char kLogicalPerformedDropEffectFormatName[] = "Logical Performed DropEffect";

// The registered format numbers, the same for every editor of the process.
struct THexClipFormats {
  TClipFormat CF_EDITOR = 0;
  TClipFormat CF_RTF = 0;
  TClipFormat CF_FILECONTENTS = 0;
  TClipFormat CF_FILEGROUPDESCRIPTOR = 0;
  TClipFormat CF_PERFORMEDDROPEFFECT = 0;
  TClipFormat CF_LOGICALPERFORMEDDROPEFFECT = 0;
};
// Registers the six formats on the first call (RegisterClipboardFormat is a
// user-interface call, not made while the module is being loaded).
const THexClipFormats& ClipFormats();
// The system's number for a format name (the platform's registration); 0 when the
// system refuses it.
TClipFormat RegisterClipFormat(const char* name);

// What the format dialog shows for a format: the display name of a standard
// format; for any other the name the system registered it under (`registeredName`,
// without leading and trailing blanks), or "(number)" when that is empty.
std::string FormatDisplayName(TClipFormat format, const std::string& registeredName);

// The formats paste and drop take, in order of preference: 15 of them, or only
// the editor's own and file lists without `supportsOtherFormats`.
TClipFormats AcceptedFormats(bool supportsOtherFormats);

// The two format slots of an editor: the drop in progress and the paste in progress.
enum TClipSlot : uint8_t { csDrop = 0, csPaste = 1 };

// Drop effects (DROPEFFECT_*) and the key-state bits (MK_*) of drag and drop.
using TDropEffect = uint32_t;
enum : TDropEffect { deNone = 0, deCopy = 1, deMove = 2, deLink = 4 };
enum : uint32_t { ksLeftButton = 0x01, ksRightButton = 0x02, ksShift = 0x04, ksControl = 0x08 };

}  // namespace ostrel
