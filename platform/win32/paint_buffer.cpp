/*
 * The constructor draws into an off-screen bitmap the size of the client area, and the destructor
 * copies only the dirty rectangle back. When no bitmap can be made, memory_ stays null and the
 * destructor does nothing.
 */
#include "platform/win32/paint_buffer.h"

namespace ostrel::platform::win32 {

PaintBuffer::PaintBuffer(HDC target, const Rect& client, const Rect& dirty)
    : target_(target), dirty_(dirty) {
  if (client.Empty() || dirty.Empty()) return;
  memory_ = CreateCompatibleDC(target);
  // The bitmap must match the target, because a bitmap compatible with a new memory context would
  // be monochrome.
  bitmap_ = memory_ ? CreateCompatibleBitmap(target, client.Right, client.Bottom) : nullptr;
  if (!bitmap_) {
    if (memory_) DeleteDC(memory_);
    memory_ = nullptr;
    return;
  }
  oldBitmap_ = SelectObject(memory_, bitmap_);
  // Painting asks which cells are visible; only the dirty part is.
  HRGN clip = CreateRectRgn(dirty.Left, dirty.Top, dirty.Right, dirty.Bottom);
  SelectClipRgn(memory_, clip);
  DeleteObject(clip);
}

PaintBuffer::~PaintBuffer() {
  if (!memory_) return;
  BitBlt(target_, dirty_.Left, dirty_.Top, dirty_.Width(), dirty_.Height(), memory_, dirty_.Left,
         dirty_.Top, SRCCOPY);
  SelectObject(memory_, oldBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

}  // namespace ostrel::platform::win32
