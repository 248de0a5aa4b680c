// How a fetched clipboard or drop medium becomes the bytes the editor inserts:
// the conversion each format takes, and the conversions that work on a plain
// memory block. The picture conversions that need the system's graphics (bitmap,
// metafile, enhanced metafile, and reading a palette's entries) are the Windows
// part; what they produce is built here where it is plain bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hexeditor_ex/clipboard_formats.h"
#include "vcl/streams.h"

namespace ostrel {

enum class TMediumConversion : uint8_t {
  mcEditor,       // the editor's own block: signature, version, count, bytes
  mcText,         // the bytes before the first zero byte
  mcWideText,     // the 16-bit units before the first zero unit, two bytes each
  mcBitmap,       // a copy of the bitmap as a bitmap file image (system)
  mcMetafile,     // the bits of the metafile the picture structure names (system)
  mcDib,          // a 14-byte file header "BM" and zeros, then the whole block
  mcPalette,      // version 0x0300, entry count, the entries (system reads them)
  mcEnhMetafile,  // a copy of the enhanced metafile as its file image (system)
  mcLocale,       // the first two bytes
  mcWhole         // the whole block
};

TMediumConversion ConversionFor(TClipFormat format);

// The palette file image holds every entry the palette has (up to 65535).
inline constexpr uint16_t kPaletteVersion = 0x0300;
inline constexpr int kDibFileHeaderSize = 14;

// Appends to `bytes` what a block of `size` bytes converts to. Nothing is read
// outside the block: a text or wide text without terminator ends with the block,
// a locale of fewer than two bytes gives what there is, and an editor block whose
// signature or version differs, or whose count exceeds the bytes after its
// header, gives nothing. The conversions that need the system append nothing.
void BlockToBytes(TMediumConversion conversion, const uint8_t* block, size_t size,
                  TMemoryStream& bytes);

// Appends the logical palette image of `count` four-byte entries (nothing when
// there are none).
void PaletteToBytes(const uint8_t* entries, uint16_t count, TMemoryStream& bytes);

}  // namespace ostrel
