/*
 * Decodes an uncompressed 24- or 32-bit bitmap, from a file or a packed resource, into a
 * PixelImage whose rows run top first. When "BM" opens the data, the file header gives the pixel
 * offset; otherwise the pixels follow the info header and its colour table. Headers, sides and the
 * data length are checked first, and any failure gives an empty image. Each pixel is stored with
 * red in the low byte, then green, then blue.
 */
#include "platform/bitmap_file.h"

namespace ostrel::platform {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB

// Little-endian reads; the top byte is widened to uint32_t before its shift so the result does not
// pass through a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

PixelImage DecodeBitmap(const uint8_t* data, size_t size) {
  if (data == nullptr) return {};
  size_t pixelsAt = 0;  // from the file header; 0: right after the info header
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (size < kFileHeaderSize) return {};
    // The offset counts from the start of the file and is rebased below to the info header.
    pixelsAt = U32(data + 10);
    data += kFileHeaderSize;
    size -= kFileHeaderSize;
    // An offset that points into the file header is rejected.
    if (pixelsAt < kFileHeaderSize) return {};
    pixelsAt -= kFileHeaderSize;
  }
  if (size < kInfoHeaderSize) return {};
  const uint32_t headerSize = U32(data);
  const int32_t width = static_cast<int32_t>(U32(data + 4));
  const int32_t rawHeight = static_cast<int32_t>(U32(data + 8));
  const uint16_t bits = U16(data + 14);
  const uint32_t compression = U32(data + 16);
  const uint32_t usedColours = U32(data + 32);
  if (headerSize < kInfoHeaderSize || headerSize > size || (bits != 24 && bits != 32) ||
      compression != kUncompressed)
    return {};
  // A sane picture: no side longer than 32768 pixels, so the arithmetic below stays small.
  if (width <= 0 || width > 32768 || rawHeight == 0 || rawHeight < -32768 || rawHeight > 32768)
    return {};
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  // In a resource the pixels follow the header and its colour table, if any.
  if (pixelsAt == 0) pixelsAt = headerSize + size_t{usedColours} * 4;
  // Rows are padded to 4 bytes: a width of 10 at 24 bits is 30 bytes, padded to 32.
  const size_t stride = (size_t{static_cast<uint32_t>(width)} * bits / 8 + 3) / 4 * 4;
  const size_t needed = stride * static_cast<size_t>(height);
  // Written as a subtraction after the first test, so that the sum pixelsAt + needed cannot
  // overflow.
  if (pixelsAt > size || size - pixelsAt < needed) return {};

  PixelImage image{width, height, {}};
  image.Pixels.resize(static_cast<size_t>(width) * height);
  const size_t step = bits / 8;
  for (int32_t y = 0; y < height; ++y) {
    // A bottom-up bitmap stores its last row first, so image row y is stored row height - 1 - y.
    const uint8_t* row = data + pixelsAt + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + step * static_cast<size_t>(x);  // blue, green, red
      // In 32-bit pixels the fourth byte is ignored.
      image.Pixels[static_cast<size_t>(y) * width + x] = p[2] | p[1] << 8 | uint32_t{p[0]} << 16;
    }
  }
  return image;
}

}  // namespace ostrel::platform
