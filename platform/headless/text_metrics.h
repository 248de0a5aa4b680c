// The fixed text metrics of the headless canvases, so that tests can compute the
// widths and heights the engine will see.
//
// Every font is treated as monospaced. With em = the font's pixel height (|Size|
// points at 96 dots per inch, rounded to nearest: (|Size| * 96 + 36) / 72, and at
// least 1):
//   width of one character  = (em * 3 + 2) / 5, at least 1
//   height of any text      = (em * 9 + 4) / 8, also for the empty text
// so the default 11-point font measures 9 by 17 pixels per character, as Courier
// New does on Windows. Style and name do not change the metrics.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace ostrel::platform::headless {

inline int EmPixels(const FontSpec& font) {
  int points = font.Size < 0 ? -font.Size : font.Size;
  int em = (points * 96 + 36) / 72;
  return em < 1 ? 1 : em;
}

inline int CharWidth(const FontSpec& font) {
  int w = (EmPixels(font) * 3 + 2) / 5;
  return w < 1 ? 1 : w;
}

inline int LineHeight(const FontSpec& font) { return (EmPixels(font) * 9 + 4) / 8; }

inline int TextWidth(const FontSpec& font, std::string_view text) {
  return static_cast<int>(text.size()) * CharWidth(font);
}

}  // namespace ostrel::platform::headless
