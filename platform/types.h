// Plain value types that cross the platform seam: points, rectangles, colours, images.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel::platform {

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle as Windows keeps it: Right and Bottom lie just outside.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as the component library keeps it: 0x00BBGGRR, or 0xFF000000 plus a
// system colour index, or one of the special values clNone and clDefault.
using Color = uint32_t;
constexpr Color kSystemColorFlag = 0xFF000000u;
inline bool IsSystemColor(Color c) { return (c & 0xFF000000u) == kSystemColorFlag; }

// What a canvas needs to know of a font; the component library's TFont maps onto it.
struct FontSpec {
  std::string Name = "Courier New";
  int Size = 11;  // points
  uint32_t Color = 0xFF000008u;  // clWindowText; resolved by the canvas
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A 32-bit RGB picture (0x00BBGGRR per pixel, row by row from the top).
struct PixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

enum class CursorShape { Default, Arrow, IBeam, HourGlass };

}  // namespace ostrel::platform
