/*
 * Implements the recording window by appending each request to a list that the test reads.
 * Alongside the lists it keeps a small model of window state: whether the caret exists, its hide
 * level and position, the scroll bars and the running timers. ClearRecords empties only the lists
 * and counters, so that state carries over between test steps.
 */
#include "platform/headless/recording_window.h"

#include <algorithm>
#include <utility>

namespace ostrel::platform::headless {

void RecordingWindow::Invalidate(const Rect* r, bool erase) {
  Invalidation record;
  // A null rectangle stays as none, which stands for the whole client area.
  if (r) record.rect = *r;
  record.erase = erase;
  invalidations_.push_back(record);
}

bool RecordingWindow::WholeInvalidated() const {
  return std::any_of(invalidations_.begin(), invalidations_.end(),
                     [](const Invalidation& i) { return !i.rect; });
}

void RecordingWindow::SetFocus() {
  ++focusRequests_;
  focused_ = true;
}

void RecordingWindow::CreateCaret(const PixelImage& shape) {
  caretCalls_.push_back({CaretCall::Create, {}});
  // A window has one caret; a new one replaces the old and starts hidden.
  caretExists_ = true;
  // A hide level of 1 means a new caret needs one ShowCaret before CaretVisible answers true.
  caretHideLevel_ = 1;
  caretShape_ = shape;
}

void RecordingWindow::ShowCaret() {
  caretCalls_.push_back({CaretCall::Show, {}});
  // The level never drops below zero, so extra ShowCaret calls do not store up visibility against
  // later HideCaret calls.
  if (caretExists_ && caretHideLevel_ > 0) --caretHideLevel_;
}

void RecordingWindow::HideCaret() {
  caretCalls_.push_back({CaretCall::Hide, {}});
  if (caretExists_) ++caretHideLevel_;
}

void RecordingWindow::SetCaretPos(int x, int y) {
  caretCalls_.push_back({CaretCall::Move, {x, y}});
  // Without a caret the move is still recorded, but the kept position does not change.
  if (caretExists_) caretPos_ = {x, y};
}

void RecordingWindow::DestroyCaret() {
  caretCalls_.push_back({CaretCall::Destroy, {}});
  caretExists_ = false;
  caretHideLevel_ = 0;
}

void RecordingWindow::SetScrollInfo(bool vertical, int min, int max, int page, int pos) {
  // Index 0 is the horizontal bar and index 1 the vertical one.
  scroll_[vertical ? 1 : 0] = ScrollBar{min, max, page, pos};
}

void RecordingWindow::StartTimer(uintptr_t id, unsigned milliseconds) {
  timers_[id] = milliseconds;  // restarting an id replaces its interval
}

void RecordingWindow::StopTimer(uintptr_t id) { timers_.erase(id); }

void RecordingWindow::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
  posted_.push_back({message, wParam, lParam});
}

std::vector<RecordingWindow::Message> RecordingWindow::TakePosted() {
  // Leaves posted_ empty, so the next call returns only the messages posted after this one.
  return std::exchange(posted_, {});
}

void RecordingWindow::SetCursor(CursorShape shape) { cursors_.push_back(shape); }

std::optional<CursorShape> RecordingWindow::Cursor() const {
  if (cursors_.empty()) return std::nullopt;
  return cursors_.back();
}

void RecordingWindow::ClearRecords() {
  invalidations_.clear();
  caretCalls_.clear();
  posted_.clear();
  cursors_.clear();
  accessibleEvents_.clear();
  updates_ = 0;
  focusRequests_ = 0;
}

}  // namespace ostrel::platform::headless
