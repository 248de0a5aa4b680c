// The window services of an editor that lives in a real Windows window.
#pragma once
#include "platform/win32/windows_api.h"

#include "platform/window_services.h"

namespace ostrel::platform::win32 {

class HwndWindow final : public WindowServices {
 public:
  // The window is not owned; it may be set later, and destroyed before this.
  explicit HwndWindow(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  ~HwndWindow() override;
  HwndWindow(const HwndWindow&) = delete;
  HwndWindow& operator=(const HwndWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetHandle(HWND hwnd) {
    hwnd_ = hwnd;
    scrollBars_[0] = scrollBars_[1] = ScrollBar{};
  }

  bool HandleAllocated() const override;
  void Invalidate(const Rect* r, bool erase) override;
  void Update() override;
  Rect ClientRect() const override;
  Point ScreenToClient(Point p) const override;
  bool Focused() const override;
  void SetFocus() override;
  void CreateCaret(const PixelImage& shape) override;
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int x, int y) override;
  void DestroyCaret() override;
  void SetScrollInfo(bool vertical, int min, int max, int page, int pos) override;
  void StartTimer(uintptr_t id, unsigned milliseconds) override;
  void StopTimer(uintptr_t id) override;
  void PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
  void SetCursor(CursorShape shape) override;
  void NotifyAccessible(AccessibleEvent event, int32_t child) override;

  // The shape last asked for, which the window's WM_SETCURSOR handling puts back
  // whenever the pointer moves over it.
  CursorShape Cursor() const { return cursor_; }
  void ApplyCursor() const;

 private:
  void ReleaseCaretBitmap();

  HWND hwnd_;
  HBITMAP caretBitmap_ = nullptr;
  CursorShape cursor_ = CursorShape::Default;
  // What each bar (horizontal, vertical) was last given: the grid repeats its
  // values after every column width it sets, and each real change of a bar makes
  // the system lay out and repaint the window's frame.
  struct ScrollBar {
    bool Known = false;
    int Min = 0, Max = 0, Page = 0, Pos = 0;
    bool operator==(const ScrollBar&) const = default;
  };
  ScrollBar scrollBars_[2];
};

// A monochrome bitmap of `shape`: white pixels become set bits, which invert the
// screen where the caret stands; everything else leaves it as it is.
HBITMAP CaretBitmap(const PixelImage& shape);

}  // namespace ostrel::platform::win32
