/*
 * Carries out Canvas drawing with GDI calls on a device context the caller supplies. The
 * constructor records the font, pen and brush that were selected at the start. The destructor
 * selects them back before deleting the font and pen the canvas created, so neither is deleted
 * while selected. SelectPen and SetFont create a new object only when the colour, width or font
 * spec changes, and all colours go through ResolveColor before they reach GDI.
 */
#include "platform/win32/gdi_canvas.h"

#include <algorithm>
#include <vector>

namespace ostrel::platform::win32 {

COLORREF ResolveColor(Color color) {
  // A system colour carries its index in the low byte; for example, a low byte of 5 resolves
  // through GetSysColor(5). Any other colour only loses its top byte, which leaves a COLORREF.
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFF;
}

GdiCanvas::GdiCanvas(HDC dc)
    : dc_(dc),
      originalFont_(GetCurrentObject(dc, OBJ_FONT)),
      originalPen_(GetCurrentObject(dc, OBJ_PEN)),
      originalBrush_(GetCurrentObject(dc, OBJ_BRUSH)) {}

GdiCanvas::~GdiCanvas() {
  // The originals go back in first, because a GDI object must not be deleted while it is selected
  // into a context.
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalPen_);
  SelectObject(dc_, originalBrush_);
  if (font_) DeleteObject(font_);
  if (pen_) DeleteObject(pen_);
}

void GdiCanvas::FillRect(const Rect& r, Color color) {
  // An opaque text output of nothing fills with the background colour without
  // creating a brush.
  RECT box{r.Left, r.Top, r.Right, r.Bottom};
  SetBkColor(dc_, ResolveColor(color));
  ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
}

void GdiCanvas::TextOutClipped(int x, int y, const Rect& clip, std::string_view text,
                               Color textColor, Color backColor) {
  RECT box{clip.Left, clip.Top, clip.Right, clip.Bottom};
  SetTextColor(dc_, ResolveColor(textColor));
  SetBkColor(dc_, ResolveColor(backColor));
  // OPAQUE together with ETO_OPAQUE fills the clip box with backColor behind the text. ETO_CLIPPED
  // keeps the glyphs inside that box.
  SetBkMode(dc_, OPAQUE);
  // With TA_NOUPDATECP, the text starts at (x, y) and the current position is not moved.
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ExtTextOutA(dc_, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text.data(),
              static_cast<UINT>(text.size()), nullptr);
}

void GdiCanvas::SelectPen(COLORREF color, int width) {
  // Widths below 1 become 1, so 0 and -3 both draw 1 pixel wide. If the colour and width match the
  // current pen, that pen is reused.
  width = std::max(width, 1);
  if (pen_ && color == penColor_ && width == penWidth_) return;
  HPEN pen = CreatePen(PS_SOLID, width, color);
  // If CreatePen fails, the previous pen stays selected.
  if (!pen) return;
  // The new pen is selected before the old one is deleted, so the context never holds a deleted
  // pen.
  SelectObject(dc_, pen);
  if (pen_) DeleteObject(pen_);
  pen_ = pen;
  penColor_ = color;
  penWidth_ = width;
}

void GdiCanvas::Line(int x0, int y0, int x1, int y1, Color color, int penWidth) {
  SelectPen(ResolveColor(color), penWidth);
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
}

void GdiCanvas::FrameRect(const Rect& r, Color penColor) {
  SelectPen(ResolveColor(penColor), 1);
  // The hollow stock brush makes Rectangle draw only the outline. The previous brush goes back
  // afterwards.
  HGDIOBJ brush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
  SelectObject(dc_, brush);
}

void GdiCanvas::FocusRect(const Rect& r) {
  RECT box{r.Left, r.Top, r.Right, r.Bottom};
  // The dotted frame takes the text and background colours; black on white
  // inverts the screen as the focus rectangle should.
  SetTextColor(dc_, RGB(0, 0, 0));
  SetBkColor(dc_, RGB(255, 255, 255));
  // DrawFocusRect draws by XOR, so drawing the same rectangle twice removes it.
  DrawFocusRect(dc_, &box);
}

void GdiCanvas::DrawMasked(const PixelImage& image, int srcX, int srcY, int w, int h, int x,
                           int y, uint32_t transparent) {
  // Only the part of the source that lies inside the image.
  int left = std::max(srcX, 0), top = std::max(srcY, 0);
  // The source is clipped to the image, and the destination moves by as much. For example, srcX -3
  // with w 10 on an image 5 wide gives left 0, right 5 and cw 5, and x moves right by 3.
  int right = std::min(srcX + w, image.Width), bottom = std::min(srcY + h, image.Height);
  // Nothing is drawn when the clipped part is empty, or when the image has fewer pixels than Width
  // times Height.
  if (right <= left || bottom <= top ||
      image.Pixels.size() < static_cast<size_t>(image.Width) * image.Height) {
    return;
  }
  int cw = right - left, ch = bottom - top;
  x += left - srcX;
  y += top - srcY;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = cw;
  info.bmiHeader.biHeight = -ch;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The section's bits pointer is written directly; the negative height makes row 0 the top row.
  HBITMAP dib = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return;
  // A DIB pixel is 0x00RRGGBB; the image keeps 0x00BBGGRR.
  auto* out = static_cast<uint32_t*>(bits);
  for (int row = 0; row < ch; ++row) {
    for (int col = 0; col < cw; ++col) {
      uint32_t p = image.At(left + col, top + row);
      // The red and blue bytes are swapped; for example, 0x00112233 becomes 0x00332211.
      out[row * cw + col] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
  }
  HDC source = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(source, dib);
  // transparent is a COLORREF compared with the source pixels, and pixels of that colour are not
  // copied.
  GdiTransparentBlt(dc_, x, y, cw, ch, source, 0, 0, cw, ch, transparent & 0x00FFFFFF);
  // The DIB is selected out of the memory context before both are deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(dib);
}

void GdiCanvas::SetFont(const FontSpec& font) {
  // A spec equal to the last one that succeeded changes nothing.
  if (fontSet_ && font == fontSpec_) return;
  // The component library's rule: the height in pixels is the point size at the
  // screen's resolution, negative for a character height without leading.
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // MulDiv rounds: Size 10 at 96 dpi gives 960/72 = 13.3, so the height is -13.
  HFONT created = CreateFontA(-MulDiv(font.Size, dpi, 72), 0, 0, 0,
                              font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, font.Underline,
                              font.StrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              font.Name.c_str());
  // On failure the current font stays selected, and fontSet_ and fontSpec_ are unchanged, so the
  // next call tries again.
  if (!created) return;
  SelectObject(dc_, created);
  if (font_) DeleteObject(font_);
  font_ = created;
  fontSpec_ = font;
  fontSet_ = true;
}

// The text is measured with the font currently selected, so SetFont must come first.
int GdiCanvas::TextWidth(std::string_view text) {
  SIZE size{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int GdiCanvas::TextHeight(std::string_view text) {
  // An empty string is given the font's full cell height from its metrics.
  if (text.empty()) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return metrics.tmHeight;
  }
  SIZE size{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size.cy;
}

bool GdiCanvas::RectVisible(const Rect& r) {
  RECT box{r.Left, r.Top, r.Right, r.Bottom};
  // True when any part of the rectangle lies inside the clip region; under a PaintBuffer, that
  // region is the dirty rectangle.
  return ::RectVisible(dc_, &box) != FALSE;
}

}  // namespace ostrel::platform::win32
