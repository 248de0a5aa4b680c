// Double buffering for a paint: drawing goes to an off-screen bitmap of the
// client area, clipped to the part being painted, and is copied to the screen in
// one step at the end, so that nothing flickers.
#pragma once
#include "platform/types.h"
#include "platform/win32/windows_api.h"

namespace ostrel::platform::win32 {

class PaintBuffer {
 public:
  // `target` is the paint's device context, `client` the window's client area and
  // `dirty` the part to paint (PAINTSTRUCT::rcPaint).
  PaintBuffer(HDC target, const Rect& client, const Rect& dirty);
  // Copies the dirty part to the target.
  ~PaintBuffer();
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  // Where to draw: the off-screen bitmap, or the target itself when no bitmap
  // could be made.
  HDC Handle() const { return memory_ ? memory_ : target_; }

 private:
  HDC target_;
  Rect dirty_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
};

}  // namespace ostrel::platform::win32
