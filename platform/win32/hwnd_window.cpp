/*
 * Carries out the window services on an HWND the object does not own, which may be null. Most
 * calls do nothing while the handle is null. SetCaretPos, DestroyCaret and the cursor calls act on
 * the thread's caret and the system cursor without needing it. The object owns the caret's bitmap
 * and replaces it only after a new caret takes over. It remembers what each scroll bar was last
 * given, so repeated identical values do not reach the system.
 */
#include "platform/win32/hwnd_window.h"

#include <vector>

namespace ostrel::platform::win32 {

HBITMAP CaretBitmap(const PixelImage& shape) {
  if (shape.Width <= 0 || shape.Height <= 0 ||
      shape.Pixels.size() < static_cast<size_t>(shape.Width) * shape.Height) {
    return nullptr;
  }
  // Rows of a device-dependent monochrome bitmap are padded to 16 bits.
  int stride = (shape.Width + 15) / 16 * 2;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * shape.Height, 0);
  for (int y = 0; y < shape.Height; ++y) {
    for (int x = 0; x < shape.Width; ++x) {
      // Only pure white, ignoring the top byte, sets a bit.
      if ((shape.At(x, y) & 0x00FFFFFF) == 0x00FFFFFF) {
        // Bits run from the most significant bit first; for example, x 9 sets mask 0x40 in byte 1
        // of its row.
        bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return CreateBitmap(shape.Width, shape.Height, 1, 1, bits.data());
}

// The bitmap is deleted here, but the caret itself is left as it is.
HwndWindow::~HwndWindow() { ReleaseCaretBitmap(); }

bool HwndWindow::HandleAllocated() const { return hwnd_ && IsWindow(hwnd_); }

void HwndWindow::Invalidate(const Rect* r, bool erase) {
  if (!hwnd_) return;
  // A null r invalidates the whole client area.
  if (!r) {
    InvalidateRect(hwnd_, nullptr, erase);
    return;
  }
  RECT box{r->Left, r->Top, r->Right, r->Bottom};
  InvalidateRect(hwnd_, &box, erase);
}

void HwndWindow::Update() {
  if (hwnd_) UpdateWindow(hwnd_);
}

Rect HwndWindow::ClientRect() const {
  RECT box{};
  // With no handle the rectangle stays all zero, that is, empty.
  if (hwnd_) GetClientRect(hwnd_, &box);
  return {box.left, box.top, box.right, box.bottom};
}

Point HwndWindow::ScreenToClient(Point p) const {
  POINT pt{p.X, p.Y};
  if (hwnd_) ::ScreenToClient(hwnd_, &pt);
  return {pt.x, pt.y};
}

bool HwndWindow::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void HwndWindow::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

void HwndWindow::CreateCaret(const PixelImage& shape) {
  if (!hwnd_) return;
  HBITMAP bitmap = CaretBitmap(shape);
  // A shape that is empty, or has too few pixels, makes no bitmap and leaves the current caret as
  // it is.
  if (!bitmap) return;
  // The system keeps using the bitmap while the caret lives, so the old one goes
  // only after the new caret has replaced it.
  if (!::CreateCaret(hwnd_, bitmap, 0, 0)) {
    // If the new caret cannot be made, its bitmap is deleted and the previous one is kept.
    DeleteObject(bitmap);
    return;
  }
  ReleaseCaretBitmap();
  caretBitmap_ = bitmap;
}

void HwndWindow::ShowCaret() {
  if (hwnd_) ::ShowCaret(hwnd_);
}

void HwndWindow::HideCaret() {
  if (hwnd_) ::HideCaret(hwnd_);
}

// A thread has one caret, and SetCaretPos moves it without the window handle.
void HwndWindow::SetCaretPos(int x, int y) { ::SetCaretPos(x, y); }

void HwndWindow::DestroyCaret() {
  ::DestroyCaret();
  ReleaseCaretBitmap();
}

void HwndWindow::ReleaseCaretBitmap() {
  if (caretBitmap_) DeleteObject(caretBitmap_);
  caretBitmap_ = nullptr;
}

void HwndWindow::SetScrollInfo(bool vertical, int min, int max, int page, int pos) {
  if (!hwnd_) return;
  // Known is true here, so the first call after SetHandle reaches the system even when all its
  // values are zero.
  const ScrollBar wanted{true, min, max, page, pos};
  ScrollBar& bar = scrollBars_[vertical ? 1 : 0];
  if (bar == wanted) return;
  bar = wanted;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // An empty range hides the bar.
  if (max >= min) {
    info.nMin = min;
    info.nMax = max;
    // A negative page becomes 0. When max is below min, for example 0 and -1, the structure stays
    // all zero, a range of 0 to 0.
    info.nPage = page < 0 ? 0 : static_cast<UINT>(page);
    info.nPos = pos;
  }
  ::SetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &info, TRUE);
}

void HwndWindow::StartTimer(uintptr_t id, unsigned milliseconds) {
  // Starting a timer with an id already in use replaces that timer; its WM_TIMER messages carry
  // the id.
  if (hwnd_) SetTimer(hwnd_, id, milliseconds, nullptr);
}

void HwndWindow::StopTimer(uintptr_t id) {
  if (hwnd_) KillTimer(hwnd_, id);
}

void HwndWindow::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
  if (hwnd_) ::PostMessageA(hwnd_, message, wParam, lParam);
}

// The events of the window's client area, as the system's own controls send them.
void HwndWindow::NotifyAccessible(AccessibleEvent event, int32_t child) {
  if (!hwnd_) return;
  // The value is already set here, before the switch picks the event.
  DWORD id = EVENT_OBJECT_FOCUS;
  switch (event) {
    case AccessibleEvent::Focus: id = EVENT_OBJECT_FOCUS; break;
    case AccessibleEvent::ValueChange: id = EVENT_OBJECT_VALUECHANGE; break;
    case AccessibleEvent::SelectionWithin: id = EVENT_OBJECT_SELECTIONWITHIN; break;
    case AccessibleEvent::NameChange: id = EVENT_OBJECT_NAMECHANGE; break;
    case AccessibleEvent::DescriptionChange: id = EVENT_OBJECT_DESCRIPTIONCHANGE; break;
    case AccessibleEvent::StateChange: id = EVENT_OBJECT_STATECHANGE; break;
  }
  // The child number 0 means the client object itself; any other number names one of its children.
  NotifyWinEvent(id, hwnd_, OBJID_CLIENT, child);
}

void HwndWindow::SetCursor(CursorShape shape) {
  // The shape is remembered so that WM_SETCURSOR can apply it again each time the pointer moves
  // over the window.
  cursor_ = shape;
  ApplyCursor();
}

void HwndWindow::ApplyCursor() const {
  HCURSOR cursor = nullptr;
  switch (cursor_) {
    case CursorShape::Arrow: cursor = LoadCursor(nullptr, IDC_ARROW); break;
    case CursorShape::IBeam: cursor = LoadCursor(nullptr, IDC_IBEAM); break;
    case CursorShape::HourGlass: cursor = LoadCursor(nullptr, IDC_WAIT); break;
    case CursorShape::Default:
      // The window class's cursor, or the arrow when the class has none.
      if (hwnd_) cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd_, GCLP_HCURSOR));
      if (!cursor) cursor = LoadCursor(nullptr, IDC_ARROW);
      break;
  }
  ::SetCursor(cursor);
}

}  // namespace ostrel::platform::win32
