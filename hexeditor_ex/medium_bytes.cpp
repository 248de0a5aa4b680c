// The plain-block conversions of fetched media, each bounded by its block.
#include "hexeditor_ex/medium_bytes.h"

#include <algorithm>
#include <cstring>

#include "hexeditor_ex/data_snapshot.h"

namespace ostrel {

namespace {

// Reads four bytes low byte first: bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t GetU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// A zero count returns before the stream is touched, so an empty conversion leaves its capacity
// and position as they were.
void Append(TMemoryStream& bytes, const void* data, size_t count) {
  if (count == 0) return;
  bytes.SetCapacity(bytes.Position() + static_cast<int64_t>(count));  // one block, exactly
  bytes.WriteBuffer(data, static_cast<int64_t>(count));
}

// The header holds the signature at offset 0, the version at 4 and the byte count at 8. A block
// that fails any check appends nothing.
void AppendEditorBlock(const uint8_t* block, size_t size, TMemoryStream& bytes) {
  if (size < kEditorBlockHeaderSize) return;
  if (std::memcmp(block, kEditorBlockSignature, 4) != 0) return;
  if (GetU32(block + 4) != kEditorBlockVersion) return;
  // The size check above guarantees size is at least the header size, so the subtraction in the
  // next check cannot wrap.
  const uint32_t count = GetU32(block + 8);
  // A count beyond the block means the block was cut short: none of it is taken.
  if (count > size - kEditorBlockHeaderSize) return;
  Append(bytes, block + kEditorBlockHeaderSize, count);
}

// A unit ends the text only when both of its bytes are zero. Size 7 gives 3 units, and the bytes
// "A\0B\0\0\0x" stop at length 2, which appends 4 bytes.
void AppendWideText(const uint8_t* block, size_t size, TMemoryStream& bytes) {
  size_t units = size / 2;  // an odd last byte is no unit
  size_t length = 0;
  while (length < units && (block[2 * length] | block[2 * length + 1]) != 0) ++length;
  Append(bytes, block, 2 * length);
}

}  // namespace

// The editor and RTF formats are compared before the switch because they are values obtained at
// run time, which cannot be case labels. RTF takes the plain-text conversion.
TMediumConversion ConversionFor(TClipFormat format) {
  if (format == ClipFormats().CF_EDITOR) return TMediumConversion::mcEditor;
  if (format == ClipFormats().CF_RTF) return TMediumConversion::mcText;
  switch (format) {
    case cfText:
    case cfOemText: return TMediumConversion::mcText;
    case cfUnicodeText: return TMediumConversion::mcWideText;
    case cfBitmap: return TMediumConversion::mcBitmap;
    case cfMetafilePict: return TMediumConversion::mcMetafile;
    case cfDib: return TMediumConversion::mcDib;
    case cfPalette: return TMediumConversion::mcPalette;
    case cfEnhMetafile: return TMediumConversion::mcEnhMetafile;
    case cfLocale: return TMediumConversion::mcLocale;
    default: return TMediumConversion::mcWhole;
  }
}

void BlockToBytes(TMediumConversion conversion, const uint8_t* block, size_t size,
                  TMemoryStream& bytes) {
  // A null block counts as empty, so no conversion reads through it. A DIB conversion still
  // appends its 14-byte header.
  if (block == nullptr) size = 0;
  switch (conversion) {
    case TMediumConversion::mcEditor:
      AppendEditorBlock(block, size, bytes);
      break;
    case TMediumConversion::mcText: {
      // memchr is skipped for an empty block; a block with no zero byte is taken whole.
      const void* zero = size ? std::memchr(block, 0, size) : nullptr;
      Append(bytes, block, zero ? static_cast<const uint8_t*>(zero) - block : size);
      break;
    }
    case TMediumConversion::mcWideText:
      AppendWideText(block, size, bytes);
      break;
    case TMediumConversion::mcDib: {
      // Only the first two bytes are given, so aggregate initialisation zeroes the other twelve.
      const uint8_t header[kDibFileHeaderSize] = {'B', 'M'};
      Append(bytes, header, sizeof header);
      Append(bytes, block, size);
      break;
    }
    case TMediumConversion::mcLocale:
      Append(bytes, block, std::min<size_t>(size, 2));
      break;
    case TMediumConversion::mcWhole:
      Append(bytes, block, size);
      break;
    case TMediumConversion::mcBitmap:
    case TMediumConversion::mcMetafile:
    case TMediumConversion::mcPalette:
    case TMediumConversion::mcEnhMetafile:
      break;  // the system's graphics convert these
  }
}

void PaletteToBytes(const uint8_t* entries, uint16_t count, TMemoryStream& bytes) {
  if (count == 0) return;
  // The version and the count are stored low byte first, so a count of 16 gives the header 00 03
  // 10 00.
  const uint8_t header[4] = {static_cast<uint8_t>(kPaletteVersion & 0xFF),
                             static_cast<uint8_t>(kPaletteVersion >> 8),
                             static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
  Append(bytes, header, sizeof header);
  Append(bytes, entries, size_t{count} * 4);
}

}  // namespace ostrel
