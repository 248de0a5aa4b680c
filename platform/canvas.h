// The drawing surface the editor paints on; the only way the engine draws.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace ostrel::platform {

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void FillRect(const Rect& r, Color color) = 0;
  // Opaque text at (x, y) in the canvas font, clipped to `clip`, drawn with the
  // text and background colours given. The whole of `clip` takes the background
  // colour, as ExtTextOut does with ETO_OPAQUE | ETO_CLIPPED.
  virtual void TextOutClipped(int x, int y, const Rect& clip, std::string_view text,
                              Color textColor, Color backColor) = 0;
  // A line from (x0, y0) up to, not including, (x1, y1).
  virtual void Line(int x0, int y0, int x1, int y1, Color color, int penWidth) = 0;
  virtual void FrameRect(const Rect& r, Color penColor) = 0;  // hollow rectangle
  virtual void FocusRect(const Rect& r) = 0;                   // dotted XOR frame
  // Draws the part (srcX, srcY, w, h) of `image` at (x, y), leaving pixels of
  // colour `transparent` undrawn.
  virtual void DrawMasked(const PixelImage& image, int srcX, int srcY, int w, int h, int x,
                          int y, uint32_t transparent) = 0;

  virtual void SetFont(const FontSpec& font) = 0;
  virtual int TextWidth(std::string_view text) = 0;   // in the canvas font
  virtual int TextHeight(std::string_view text) = 0;  // in the canvas font
  // Whether any part of `r` lies inside the clipping region of the paint.
  virtual bool RectVisible(const Rect& r) = 0;
};

}  // namespace ostrel::platform
