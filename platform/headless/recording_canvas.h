// A canvas that draws nothing and remembers every call, so that tests can ask what
// was drawn where and in which colour. Text is measured with text_metrics.h.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace ostrel::platform::headless {

struct CanvasCall {
  enum Kind { Fill, Text, Line, Frame, Focus, Masked };
  Kind kind = Fill;
  // Fill, Frame, Focus: the rectangle. Text: the clip rectangle, which the text
  // background fills. Masked: the destination (x, y, x + w, y + h).
  Rect rect;
  // Text: where the text starts. Line: the start. Masked: the source origin.
  Point from;
  Point to;  // Line: the end, which is not drawn
  std::string text;
  // Fill and Frame: the fill or pen colour. Text: the text colour. Line: the pen
  // colour. Masked: the transparent colour. Colours are kept as given, system
  // colours unresolved.
  Color color = 0;
  Color backColor = 0;  // Text only
  int penWidth = 0;     // Line only
  FontSpec font;        // the canvas font at the time of the call
  PixelImage image;     // Masked only
};

class RecordingCanvas : public Canvas {
 public:
  void FillRect(const Rect& r, Color color) override;
  void TextOutClipped(int x, int y, const Rect& clip, std::string_view text, Color textColor,
                      Color backColor) override;
  void Line(int x0, int y0, int x1, int y1, Color color, int penWidth) override;
  void FrameRect(const Rect& r, Color penColor) override;
  void FocusRect(const Rect& r) override;
  void DrawMasked(const PixelImage& image, int srcX, int srcY, int w, int h, int x, int y,
                  uint32_t transparent) override;
  void SetFont(const FontSpec& font) override { font_ = font; }
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  bool RectVisible(const Rect& r) override;

  const FontSpec& Font() const { return font_; }
  // The clipping region of the paint; none (the default) makes everything visible.
  void SetClipRect(std::optional<Rect> clip) { clip_ = clip; }

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  std::vector<CanvasCall> CallsOf(CanvasCall::Kind kind) const;
  void Clear() { calls_.clear(); }

  // The last text call whose clip rectangle holds the point.
  const CanvasCall* TextAt(int x, int y) const;
  // The colour the point has after all calls, as far as they colour whole areas:
  // fills, text backgrounds, axis-parallel lines, frames and masked images. Glyph
  // shapes and focus rectangles (which invert) are not rendered. None when no call
  // touched the point.
  std::optional<Color> ColorAt(int x, int y) const;

 private:
  CanvasCall& Record(CanvasCall::Kind kind);
  static std::optional<Color> ColorOfCallAt(const CanvasCall& call, int x, int y);

  std::vector<CanvasCall> calls_;
  FontSpec font_;
  std::optional<Rect> clip_;
};

// The pixels a line covers as GDI draws it. A one-pixel pen leaves out the end
// point. A wider pen of width w is w pixels across, w / 2 of them before the
// line's axis, and its round ends reach w / 2 pixels before the start and
// (w - 1) / 2 beyond the end. Only axis-parallel lines; others give an empty
// rectangle.
Rect LineBox(Point from, Point to, int penWidth);

}  // namespace ostrel::platform::headless
