// Reading the pictures of bitmap files and bitmap resources (device-independent
// bitmaps) into PixelImage.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace ostrel::platform {

// The picture of a bitmap file ("BM" and its file header first) or of a packed
// device-independent bitmap as a bitmap resource holds it (the info header
// first): uncompressed, 24 or 32 bits per pixel, rows stored bottom-up or
// top-down. Anything else, or data that ends before its pixels do, gives an empty
// image.
PixelImage DecodeBitmap(const uint8_t* data, size_t size);

}  // namespace ostrel::platform
