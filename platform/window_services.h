// What an editor asks of the window it lives in. One instance per editor window;
// an editor without a window uses NullWindow, where nothing exists.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace ostrel::platform {

// What an accessibility client (a screen reader, a magnifier) is told about the
// window's contents; each names the window itself (child 0) or one of its
// children, numbered from 1.
enum class AccessibleEvent {
  Focus,              // the child now has the keyboard focus
  ValueChange,        // its value changed
  SelectionWithin,    // the selection among the children changed
  NameChange,
  DescriptionChange,
  StateChange,
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  virtual bool HandleAllocated() const = 0;  // the window exists
  // Invalidate `r` (the whole client area when null), erasing the background
  // first when `erase` is set.
  virtual void Invalidate(const Rect* r, bool erase) = 0;
  virtual void Update() = 0;  // paint what is invalid now, synchronously
  virtual Rect ClientRect() const = 0;
  virtual Point ScreenToClient(Point p) const = 0;

  virtual bool Focused() const = 0;
  virtual void SetFocus() = 0;

  // The system caret, built from a bitmap whose white part inverts the screen.
  virtual void CreateCaret(const PixelImage& shape) = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void SetCaretPos(int x, int y) = 0;
  virtual void DestroyCaret() = 0;

  // Scroll bars: `vertical` selects the bar; a range with max < min hides it.
  virtual void SetScrollInfo(bool vertical, int min, int max, int page, int pos) = 0;

  virtual void StartTimer(uintptr_t id, unsigned milliseconds) = 0;
  virtual void StopTimer(uintptr_t id) = 0;
  virtual void PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;

  virtual void SetCursor(CursorShape shape) = 0;

  // Tells accessibility clients; nothing where there is no window.
  virtual void NotifyAccessible(AccessibleEvent, int32_t /*child*/) {}
};

// The window of an editor that has none: nothing is allocated, focused or shown.
class NullWindow final : public WindowServices {
 public:
  bool HandleAllocated() const override { return false; }
  void Invalidate(const Rect*, bool) override {}
  void Update() override {}
  Rect ClientRect() const override { return {}; }
  Point ScreenToClient(Point p) const override { return p; }
  bool Focused() const override { return false; }
  void SetFocus() override {}
  void CreateCaret(const PixelImage&) override {}
  void ShowCaret() override {}
  void HideCaret() override {}
  void SetCaretPos(int, int) override {}
  void DestroyCaret() override {}
  void SetScrollInfo(bool, int, int, int, int) override {}
  void StartTimer(uintptr_t, unsigned) override {}
  void StopTimer(uintptr_t) override {}
  void PostMessage(unsigned, uintptr_t, intptr_t) override {}
  void SetCursor(CursorShape) override {}
};

}  // namespace ostrel::platform
