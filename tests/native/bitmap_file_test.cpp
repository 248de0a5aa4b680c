// Reading bitmap files and resources: both header forms, both row orders, both
// pixel sizes, and nothing from data that is not a picture we read.
#include "platform/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources.h"

namespace ostrel::platform {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends v least significant byte first, the byte order the bitmap headers are read in; Put16
// does the same for two bytes.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A packed bitmap of 3 x 2 pixels: red, green, blue over white, black, grey.
Bytes PackedBitmap(int bits, bool topDown, uint32_t compression = 0) {
  // When written, the low byte of each value becomes the red byte, as the blue, green, red order
  // below shows, and the decoder must give the same values back.
  const uint32_t top[3] = {0x0000FF, 0x00FF00, 0xFF0000}, bottom[3] = {0xFFFFFF, 0, 0x808080};
  Bytes b;
  Put32(b, 40);
  Put32(b, 3);
  // A negative height marks top-down rows, so the top row is written first; a positive height
  // writes the bottom row first.
  Put32(b, static_cast<uint32_t>(topDown ? -2 : 2));
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(bits));
  Put32(b, compression);
  for (int i = 0; i < 5; ++i) Put32(b, 0);
  for (const uint32_t* row : {topDown ? top : bottom, topDown ? bottom : top}) {
    // Rows are padded to a multiple of four bytes: a 24-bit row of 9 bytes gets 3 zeros to make
    // 12, and a 32-bit row of 12 bytes needs none.
    size_t start = b.size();
    for (int x = 0; x < 3; ++x) {
      b.push_back(static_cast<uint8_t>(row[x] >> 16));  // blue, green, red
      b.push_back(static_cast<uint8_t>(row[x] >> 8));
      b.push_back(static_cast<uint8_t>(row[x]));
      if (bits == 32) b.push_back(0);
    }
    while ((b.size() - start) % 4 != 0) b.push_back(0);
  }
  return b;
}

// Wraps a packed bitmap in the 14-byte file header: the signature, the total size, four zero bytes
// and the offset 54, where the pixels start just after the 40-byte info header.
Bytes AsFile(const Bytes& packed) {
  Bytes b{'B', 'M'};
  Put32(b, static_cast<uint32_t>(14 + packed.size()));
  Put32(b, 0);
  Put32(b, 14 + 40);
  b.insert(b.end(), packed.begin(), packed.end());
  return b;
}

TEST(DecodeBitmap, ReadsFilesAndResourcesInEitherRowOrder) {
  const std::vector<uint32_t> expected{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0, 0x808080};
  for (int bits : {24, 32}) {
    for (bool topDown : {false, true}) {
      Bytes packed = PackedBitmap(bits, topDown);
      for (const Bytes& data : {packed, AsFile(packed)}) {
        PixelImage image = DecodeBitmap(data.data(), data.size());
        EXPECT_EQ(image.Width, 3);
        EXPECT_EQ(image.Height, 2);
        EXPECT_EQ(image.Pixels, expected) << bits << " bits, top-down " << topDown;
      }
    }
  }
}

// eightBits claims 8 bits per pixel at offset 14 while still holding 24-bit rows. The file copy
// sets the pixel offset to 200, although the whole file is 14 + 40 + 24 = 78 bytes.
TEST(DecodeBitmap, NothingFromWhatItDoesNotRead) {
  Bytes good = PackedBitmap(24, false);
  Bytes cut(good.begin(), good.end() - 1);
  Bytes eightBits = PackedBitmap(24, false);
  eightBits[14] = 8;
  Bytes compressed = PackedBitmap(24, false, 1);
  Bytes file = AsFile(good);
  file[10] = 200;  // pixels said to start beyond the end
  for (const Bytes& data : {cut, eightBits, compressed, file, Bytes{'B', 'M', 1}, Bytes{}}) {
    EXPECT_TRUE(DecodeBitmap(data.data(), data.size()).Pixels.empty());
  }
  EXPECT_TRUE(DecodeBitmap(nullptr, 100).Pixels.empty());
}

// The named resource decodes to a 200 by 10 image, and an unknown name gives empty pixels.
TEST(BitmapResource, TheBookmarkIconsAndNothingElse) {
  PixelImage icons = LoadBitmapResource("BOOKMARKICONS");
  EXPECT_EQ(icons.Width, 200);
  EXPECT_EQ(icons.Height, 10);
  EXPECT_TRUE(LoadBitmapResource("NOSUCHPICTURE").Pixels.empty());
}

}  // namespace
}  // namespace ostrel::platform
