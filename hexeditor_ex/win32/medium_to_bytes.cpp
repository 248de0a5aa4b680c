// Fetched media to bytes: the locked block through the shared conversions, and
// the pictures the system's graphics hold (bitmap, metafile, enhanced metafile,
// palette) as the component library's picture objects write them.
#include "hexeditor_ex/win32/medium_to_bytes.h"

#include <vector>

#include "hexeditor_ex/medium_bytes.h"

namespace ostrel::win32 {

namespace {

// A global block locked while the conversion reads it.
class LockedBlock {
 public:
  // Locks only a non-null block. When the lock fails, the data is null and the size 0, so every
  // conversion sees an empty block. The size is the block's size as GlobalSize reports it.
  explicit LockedBlock(HGLOBAL block)
      : block_(block), data_(block ? static_cast<const uint8_t*>(GlobalLock(block)) : nullptr),
        size_(data_ ? GlobalSize(block) : 0) {}
  // Unlocks only what the constructor managed to lock.
  ~LockedBlock() {
    if (data_) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  HGLOBAL block_;
  const uint8_t* data_;
  size_t size_;
};

// Reserves room up to the write position plus count before writing: at position 100 with 50 bytes,
// the capacity becomes 150.
void Append(TMemoryStream& bytes, const void* data, int64_t count) {
  bytes.SetCapacity(bytes.Position() + count);
  bytes.WriteBuffer(data, count);
}

// The block must hold a whole METAFILEPICT, or nothing is appended. The size of the bits is asked
// with a null buffer first and then fetched; a zero result at either step appends nothing.
void MetafileBits(const LockedBlock& block, TMemoryStream& bytes) {
  if (block.Size() < sizeof(METAFILEPICT)) return;
  HMETAFILE metafile = reinterpret_cast<const METAFILEPICT*>(block.Data())->hMF;
  UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
  if (size == 0) return;
  std::vector<uint8_t> bits(size);
  size = GetMetaFileBitsEx(metafile, size, bits.data());
  if (size) Append(bytes, bits.data(), size);
}

void EnhMetafileImage(HENHMETAFILE metafile, TMemoryStream& bytes) {
  // Works on a copy, which deleteCopy deletes on every return path, so the medium's own metafile
  // is only read.
  HENHMETAFILE copy = CopyEnhMetaFileA(metafile, nullptr);
  if (!copy) return;
  struct Delete {
    HENHMETAFILE copy;
    ~Delete() { DeleteEnhMetaFile(copy); }
  } deleteCopy{copy};
  UINT size = GetEnhMetaFileBits(copy, 0, nullptr);
  if (size == 0) return;
  std::vector<uint8_t> bits(size);
  size = GetEnhMetaFileBits(copy, size, bits.data());
  if (size) Append(bytes, bits.data(), size);
}

void PaletteImage(HPALETTE palette, TMemoryStream& bytes) {
  WORD count = 0;
  // GetObject with a WORD-sized buffer gives the palette's entry count; a failure or an empty
  // palette appends nothing.
  if (!GetObjectA(palette, sizeof count, &count) || count == 0) return;
  std::vector<PALETTEENTRY> entries(count);
  UINT got = GetPaletteEntries(palette, 0, count, entries.data());
  // Only the entries actually read (got) are passed on, as the raw bytes of the PALETTEENTRY
  // array.
  PaletteToBytes(reinterpret_cast<const uint8_t*>(entries.data()), static_cast<uint16_t>(got),
                 bytes);
}

}  // namespace

void BitmapFileImage(HBITMAP bitmap, TMemoryStream& bytes) {
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG));
  if (!copy) return;
  // The system may hand back the original, which belongs to the medium.
  struct Delete {
    HBITMAP copy, original;
    ~Delete() {
      if (copy != original) DeleteObject(copy);
    }
  } deleteCopy{copy, bitmap};
  BITMAP shape{};
  // A bitmap that cannot be read or has no width or height gives nothing.
  if (!GetObjectA(copy, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0) return;
  int depth = shape.bmBitsPixel * shape.bmPlanes;
  // Any other depth (2 or 15 bits, say) is asked of GetDIBits as 24 bits.
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 32) depth = 24;
  // Only depths up to 8 carry a colour table of 1 << depth entries (256 at 8 bits); deeper
  // pictures have none.
  const int colours = depth <= 8 ? 1 << depth : 0;
  // Each row is padded to 4 bytes: a width of 10 at 24 bits is 240 bits, so (240 + 31) / 32 * 4
  // gives 32 bytes.
  const int64_t stride = (int64_t{shape.bmWidth} * depth + 31) / 32 * 4;
  const int64_t imageSize = stride * shape.bmHeight;
  // A 14-byte file header, the info header, and 4 bytes per colour: at 8 bits, 14 + 40 + 1024
  // gives 1078.
  const int64_t headerSize = 14 + sizeof(BITMAPINFOHEADER) + 4 * colours;
  // A file image too large for the 32-bit size fields gives nothing.
  if (headerSize + imageSize > INT32_MAX) return;

  // Room behind the header for the largest colour table GetDIBits may fill.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = shape.bmWidth;
  info.header.biHeight = shape.bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(depth);
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = static_cast<DWORD>(imageSize);
  TMemoryStream image;
  image.SetSize(imageSize);
  HDC screen = GetDC(nullptr);
  // GetDIBits converts the copy to the depth asked for, filling the pixels and, at palette depths,
  // info.colours; a return of 0 lines appends nothing.
  int lines = GetDIBits(screen, copy, 0, static_cast<UINT>(shape.bmHeight), image.Memory(),
                        reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines == 0) return;

  // The file header is "BM", then the file size at bytes 2 to 5 and the pixel offset at bytes 10
  // to 13, both little-endian; the reserved bytes 6 to 9 stay zero.
  uint8_t file[14] = {'B', 'M'};
  const uint32_t fileSize = static_cast<uint32_t>(headerSize + imageSize);
  const uint32_t offset = static_cast<uint32_t>(headerSize);
  for (int i = 0; i < 4; ++i) {
    file[2 + i] = static_cast<uint8_t>(fileSize >> (8 * i));
    file[10 + i] = static_cast<uint8_t>(offset >> (8 * i));
  }
  bytes.SetCapacity(bytes.Position() + headerSize + imageSize);
  bytes.WriteBuffer(file, sizeof file);
  // Writes the info header with only the used part of the colour table, so the pixels start at the
  // offset written above.
  bytes.WriteBuffer(&info, static_cast<int64_t>(sizeof(BITMAPINFOHEADER)) + 4 * colours);
  bytes.WriteBuffer(image.Memory(), imageSize);
}

void MediumToBytes(TClipFormat format, const STGMEDIUM& medium, TMemoryStream& bytes) {
  // Only these two storage kinds put a global block in hGlobal; for the others the same union
  // member holds another handle and must not be locked.
  const bool hasBlock = medium.tymed == TYMED_HGLOBAL || medium.tymed == TYMED_MFPICT;
  LockedBlock block(hasBlock ? medium.hGlobal : nullptr);
  switch (TMediumConversion conversion = ConversionFor(format)) {
    case TMediumConversion::mcBitmap:
      if (medium.tymed == TYMED_GDI) BitmapFileImage(medium.hBitmap, bytes);
      break;
    case TMediumConversion::mcPalette:
      // Under TYMED_GDI the palette handle arrives in the same union member as hBitmap.
      if (medium.tymed == TYMED_GDI) PaletteImage(reinterpret_cast<HPALETTE>(medium.hBitmap), bytes);
      break;
    case TMediumConversion::mcEnhMetafile:
      if (medium.tymed == TYMED_ENHMF) EnhMetafileImage(medium.hEnhMetaFile, bytes);
      break;
    case TMediumConversion::mcMetafile:
      // Relies on the locked block: with any other storage the block is empty and nothing is
      // appended.
      MetafileBits(block, bytes);
      break;
    default:
      // Every other conversion goes through the shared BlockToBytes with the locked block, which
      // is empty when the medium had none.
      BlockToBytes(conversion, block.Data(), block.Size(), bytes);
      break;
  }
}

}  // namespace ostrel::win32
