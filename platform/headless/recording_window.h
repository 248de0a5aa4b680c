// A window for native tests: it remembers what the editor asked of it
// (invalidations, caret, scroll bars, timers, posted messages, cursor shapes) and
// lets the test decide focus, client size and where the window sits on screen.
#pragma once
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/window_services.h"

namespace ostrel::platform::headless {

class RecordingWindow : public WindowServices {
 public:
  struct Invalidation {
    std::optional<Rect> rect;  // none: the whole client area
    bool erase = false;
  };
  struct CaretCall {
    enum Kind { Create, Show, Hide, Move, Destroy };
    Kind kind = Create;
    Point pos;  // Move only
  };
  struct ScrollBar {
    int Min = 0, Max = 0, Page = 0, Pos = 0;
    friend bool operator==(const ScrollBar&, const ScrollBar&) = default;
  };
  struct Message {
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    friend bool operator==(const Message&, const Message&) = default;
  };

  // WindowServices
  bool HandleAllocated() const override { return allocated_; }
  void Invalidate(const Rect* r, bool erase) override;
  void Update() override { ++updates_; }
  Rect ClientRect() const override { return client_; }
  Point ScreenToClient(Point p) const override { return {p.X - origin_.X, p.Y - origin_.Y}; }
  bool Focused() const override { return focused_; }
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
  void NotifyAccessible(AccessibleEvent event, int32_t child) override {
    accessibleEvents_.push_back({event, child});
  }

  // What the test decides. A new window exists, is 640 by 480, unfocused, with its
  // client area at the screen's origin.
  void SetHandleAllocated(bool allocated) { allocated_ = allocated; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetClientRect(const Rect& r) { client_ = r; }
  void SetOrigin(Point screenOfClientOrigin) { origin_ = screenOfClientOrigin; }

  // What was asked.
  const std::vector<Invalidation>& Invalidations() const { return invalidations_; }
  bool WholeInvalidated() const;  // any invalidation without a rectangle
  const std::vector<CaretCall>& CaretCalls() const { return caretCalls_; }
  bool CaretExists() const { return caretExists_; }
  // As Windows counts it: a new caret is hidden, each HideCaret needs a ShowCaret.
  bool CaretVisible() const { return caretExists_ && caretHideLevel_ == 0; }
  Point CaretPos() const { return caretPos_; }
  const PixelImage& CaretShape() const { return caretShape_; }
  // The last values set for a bar; none before the first call.
  std::optional<ScrollBar> Scroll(bool vertical) const { return scroll_[vertical ? 1 : 0]; }
  // Running timers by id, with their intervals.
  const std::map<uintptr_t, unsigned>& Timers() const { return timers_; }
  const std::vector<Message>& Posted() const { return posted_; }
  // The messages posted so far, taken out in order, as a message loop would.
  std::vector<Message> TakePosted();
  const std::vector<CursorShape>& Cursors() const { return cursors_; }
  std::optional<CursorShape> Cursor() const;  // the last shape set
  struct AccessibleNotice {
    AccessibleEvent event = AccessibleEvent::Focus;
    int32_t child = 0;
    friend bool operator==(const AccessibleNotice&, const AccessibleNotice&) = default;
  };
  // What accessibility clients were told, taken out in order.
  std::vector<AccessibleNotice> TakeAccessibleEvents() { return std::exchange(accessibleEvents_, {}); }
  int Updates() const { return updates_; }
  int FocusRequests() const { return focusRequests_; }

  // Forgets what was asked (invalidations, caret calls, posted messages, cursor
  // shapes, counters); the window's state (caret, timers, scroll bars) stays.
  void ClearRecords();

 private:
  bool allocated_ = true;
  bool focused_ = false;
  Rect client_{0, 0, 640, 480};
  Point origin_;
  std::vector<Invalidation> invalidations_;
  std::vector<CaretCall> caretCalls_;
  bool caretExists_ = false;
  int caretHideLevel_ = 0;
  Point caretPos_;
  PixelImage caretShape_;
  std::optional<ScrollBar> scroll_[2];
  std::map<uintptr_t, unsigned> timers_;
  std::vector<Message> posted_;
  std::vector<CursorShape> cursors_;
  int updates_ = 0;
  int focusRequests_ = 0;
  std::vector<AccessibleNotice> accessibleEvents_;
};

}  // namespace ostrel::platform::headless
