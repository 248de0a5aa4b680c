// A Canvas over a Windows device context: what the editor paints goes through GDI.
#pragma once
#include "platform/win32/windows_api.h"

#include "platform/canvas.h"

namespace ostrel::platform::win32 {

// The RGB value of a colour, system colours resolved through GetSysColor.
COLORREF ResolveColor(Color color);

class GdiCanvas final : public Canvas {
 public:
  // Draws on `dc`, which the caller owns and which must outlive the canvas. The
  // objects the canvas selects into it are taken out again when it goes.
  explicit GdiCanvas(HDC dc);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  void FillRect(const Rect& r, Color color) override;
  void TextOutClipped(int x, int y, const Rect& clip, std::string_view text, Color textColor,
                      Color backColor) override;
  void Line(int x0, int y0, int x1, int y1, Color color, int penWidth) override;
  void FrameRect(const Rect& r, Color penColor) override;
  void FocusRect(const Rect& r) override;
  void DrawMasked(const PixelImage& image, int srcX, int srcY, int w, int h, int x, int y,
                  uint32_t transparent) override;
  void SetFont(const FontSpec& font) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  bool RectVisible(const Rect& r) override;

  HDC Handle() const { return dc_; }

 private:
  void SelectPen(COLORREF color, int width);

  HDC dc_;
  HGDIOBJ originalFont_;
  HGDIOBJ originalPen_;
  HGDIOBJ originalBrush_;
  HFONT font_ = nullptr;
  FontSpec fontSpec_;
  bool fontSet_ = false;
  HPEN pen_ = nullptr;
  COLORREF penColor_ = 0;
  int penWidth_ = 0;
};

}  // namespace ostrel::platform::win32
