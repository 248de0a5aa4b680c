/*
 * Records each Canvas drawing call as a CanvasCall that carries the font current at that moment,
 * and answers test queries by walking the list from the newest call down, so later calls win.
 * Record appends the entry, and each drawing method fills in the fields its kind uses. ColorAt
 * asks ColorOfCallAt of each call in turn, and that function uses LineBox for the pixel extent of
 * lines. Text is measured through text_metrics.h with the current font, and RectVisible tests
 * against the optional clip that the test sets.
 */
#include "platform/headless/recording_canvas.h"

#include <algorithm>

#include "platform/headless/text_metrics.h"

namespace ostrel::platform::headless {

namespace {

// Half-open test matching Rect's convention: Right and Bottom lie outside, so an empty or inverted
// rectangle holds no point.
bool Contains(const Rect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

Rect LineBox(Point from, Point to, int penWidth) {
  bool horizontal = from.Y == to.Y && from.X != to.X;
  bool vertical = from.X == to.X && from.Y != to.Y;
  // Diagonal lines and zero-length lines (from equal to to) give an empty rectangle, so they
  // colour no pixel in ColorAt.
  if (!horizontal && !vertical) return {};
  // a and b run along the line, and across is the coordinate that stays fixed.
  int a = horizontal ? from.X : from.Y;
  int b = horizontal ? to.X : to.Y;
  int across = horizontal ? from.Y : from.X;
  int first, last, low, high;  // inclusive pixel ranges along and across the line
  if (penWidth <= 1) {
    // The start is kept and the end dropped in either direction: 2 to 5 covers 2..4, while 5 to 2
    // covers 3..5. A pen width of 0 or below also takes this branch.
    first = a < b ? a : b + 1;
    last = a < b ? b - 1 : a;
    low = high = across;
  } else {
    // Direction does not matter here. Width 3 from 2 to 5 across 10 gives 1..6 along and 9..11
    // across; width 4 gives 0..6 along and 8..11 across.
    first = std::min(a, b) - penWidth / 2;
    last = std::max(a, b) + (penWidth - 1) / 2;
    low = across - penWidth / 2;
    high = low + penWidth - 1;
  }
  // The inclusive ranges become Rect's exclusive Right and Bottom by adding one.
  if (horizontal) return {first, low, last + 1, high + 1};
  return {low, first, high + 1, last + 1};
}

// The returned reference points into calls_ and may be invalidated by the next emplace_back, so
// each caller fills in its fields straight away.
CanvasCall& RecordingCanvas::Record(CanvasCall::Kind kind) {
  CanvasCall& call = calls_.emplace_back();
  call.kind = kind;
  // The font is stored by value, so a later SetFont leaves earlier records as they were.
  call.font = font_;
  return call;
}

void RecordingCanvas::FillRect(const Rect& r, Color color) {
  CanvasCall& call = Record(CanvasCall::Fill);
  call.rect = r;
  call.color = color;
}

void RecordingCanvas::TextOutClipped(int x, int y, const Rect& clip, std::string_view text,
                                     Color textColor, Color backColor) {
  CanvasCall& call = Record(CanvasCall::Text);
  call.rect = clip;
  call.from = {x, y};
  // The text is copied into the record because the string_view is only known to be valid during
  // the call.
  call.text = std::string(text);
  call.color = textColor;
  call.backColor = backColor;
}

void RecordingCanvas::Line(int x0, int y0, int x1, int y1, Color color, int penWidth) {
  CanvasCall& call = Record(CanvasCall::Line);
  call.from = {x0, y0};
  call.to = {x1, y1};
  call.color = color;
  call.penWidth = penWidth;
}

void RecordingCanvas::FrameRect(const Rect& r, Color penColor) {
  CanvasCall& call = Record(CanvasCall::Frame);
  call.rect = r;
  call.color = penColor;
}

void RecordingCanvas::FocusRect(const Rect& r) { Record(CanvasCall::Focus).rect = r; }

void RecordingCanvas::DrawMasked(const PixelImage& image, int srcX, int srcY, int w, int h,
                                 int x, int y, uint32_t transparent) {
  CanvasCall& call = Record(CanvasCall::Masked);
  // The destination rectangle is rebuilt from x, y, w and h; ColorOfCallAt maps points inside it
  // back to the source through from.
  call.rect = {x, y, x + w, y + h};
  call.from = {srcX, srcY};
  call.color = transparent;
  call.image = image;
}

int RecordingCanvas::TextWidth(std::string_view text) { return headless::TextWidth(font_, text); }

// The height ignores the text: any text, the empty one too, is one line of the current font.
int RecordingCanvas::TextHeight(std::string_view) { return LineHeight(font_); }

bool RecordingCanvas::RectVisible(const Rect& r) {
  // An empty rectangle is never visible. Otherwise it must overlap the clip by at least one pixel,
  // so a rectangle that only touches the clip's edge counts as hidden.
  if (r.Empty()) return false;
  if (!clip_) return true;
  return std::max(r.Left, clip_->Left) < std::min(r.Right, clip_->Right) &&
         std::max(r.Top, clip_->Top) < std::min(r.Bottom, clip_->Bottom);
}

// Returns copies in recording order.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCall::Kind kind) const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& call : calls_) {
    if (call.kind == kind) out.push_back(call);
  }
  return out;
}

const CanvasCall* RecordingCanvas::TextAt(int x, int y) const {
  // The search starts from the newest call, so where text clip rectangles overlap, the last one
  // drawn answers.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->kind == CanvasCall::Text && Contains(it->rect, x, y)) return &*it;
  }
  return nullptr;
}

// Gives the colour one call leaves at the point, or none when the call leaves the point alone.
// Text colours its whole clip rectangle with the background colour.
std::optional<Color> RecordingCanvas::ColorOfCallAt(const CanvasCall& call, int x, int y) {
  switch (call.kind) {
    case CanvasCall::Fill:
      if (Contains(call.rect, x, y)) return call.color;
      break;
    case CanvasCall::Text:
      if (Contains(call.rect, x, y)) return call.backColor;
      break;
    case CanvasCall::Line:
      if (Contains(LineBox(call.from, call.to, call.penWidth), x, y)) return call.color;
      break;
    case CanvasCall::Frame: {
      const Rect& r = call.rect;
      // The frame is the one-pixel outer ring of r: for r = {0,0,4,3} only (1,1) and (2,1) are
      // left untouched.
      Rect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
      if (Contains(r, x, y) && !Contains(inner, x, y)) return call.color;
      break;
    }
    case CanvasCall::Masked: {
      if (!Contains(call.rect, x, y)) break;
      // Maps the destination point to the source: with rect.Left 10 and from.X 2, x = 13 gives sx
      // = 5.
      int sx = call.from.X + x - call.rect.Left;
      int sy = call.from.Y + y - call.rect.Top;
      const PixelImage& image = call.image;
      // Points outside the image, or an image with fewer pixels than Width times Height, colour
      // nothing; this keeps At inside Pixels.
      if (sx < 0 || sy < 0 || sx >= image.Width || sy >= image.Height ||
          image.Pixels.size() < static_cast<size_t>(image.Width) * image.Height) {
        break;
      }
      uint32_t pixel = image.At(sx, sy);
      // A pixel equal to the transparent colour lets earlier calls show through.
      if (pixel != call.color) return pixel;
      break;
    }
    case CanvasCall::Focus:
      // Focus rectangles invert, so they give no colour and earlier calls show through.
      break;
  }
  return std::nullopt;
}

std::optional<Color> RecordingCanvas::ColorAt(int x, int y) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    // The first call, counting from the newest, that colours the point decides its colour; older
    // calls lie under it.
    if (auto color = ColorOfCallAt(*it, x, y)) return color;
  }
  return std::nullopt;
}

}  // namespace ostrel::platform::headless
