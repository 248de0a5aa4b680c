// What the grid itself does with keys, the wheel and its scroll bars, for the input
// a control built on it leaves alone: the current cell moves as in any grid and
// the view follows; the scroll bars scroll the view without moving the cell. A
// drag selection also ends when the mouse capture goes elsewhere.
#include <algorithm>

#include "platform/system_services.h"
#include "platform/window_messages.h"
#include "vcl/custom_grid.h"

namespace ostrel {

namespace {
constexpr int kWheelNotch = 120;
}

void TCustomGrid::KeyDown(int& key, TShiftState shift) {
  using namespace platform;
  if (OnKeyDown) OnKeyDown(this, key, shift);
  const bool ctrl = (shift & ssCtrl) != 0;
  const int32_t lastCol = colCount_ - 1, lastRow = rowCount_ - 1;
  TGridCoord target = current_;
  TGridCoord topLeft = topLeft_;
  switch (key) {
    case VK_Left:
    case VK_Right: {
      // With Ctrl a page of columns, the view moving along.
      int32_t step = ctrl ? VisibleColCount() : 1;
      if (key == VK_Left) step = -step;
      target.X += step;
      if (ctrl) topLeft.X += step;
      break;
    }
    case VK_Up:
    case VK_Down: {
      int32_t step = key == VK_Up ? -1 : 1;
      if (ctrl) topLeft.Y += step;  // Ctrl scrolls the view, the cell stays
      else target.Y += step;
      break;
    }
    case VK_Prior:
    case VK_Next: {
      int32_t page = VisibleRowCount();
      if (key == VK_Prior) page = -page;
      if (ctrl) {
        target.Y = key == VK_Prior ? topLeft_.Y : topLeft_.Y + VisibleRowCount() - 1;
      } else {
        target.Y += page;
        topLeft.Y += page;
      }
      break;
    }
    case VK_Home:
      target.X = fixedCols_;
      if (ctrl) target.Y = fixedRows_;
      break;
    case VK_End:
      target.X = lastCol;
      if (ctrl) target.Y = lastRow;
      break;
    default:
      return;
  }
  if (topLeft != topLeft_)
    SetTopLeft({std::clamp(topLeft.X, fixedCols_, MaxTopLeft(false)),
                std::clamp(topLeft.Y, fixedRows_, MaxTopLeft(true))});
  target.X = std::clamp(target.X, fixedCols_, lastCol);
  target.Y = std::clamp(target.Y, fixedRows_, lastRow);
  if (target != current_) MoveCurrent(target.X, target.Y, true, true);
}

void TCustomGrid::KeyUp(int& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TCustomGrid::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

// ---- wheel ----------------------------------------------------------------------------

bool TCustomGrid::DoMouseWheel(TShiftState shift, int delta, int x, int y) {
  // A fine-grained wheel sends parts of a notch; they add up to whole notches.
  wheelDelta_ += delta;
  bool used = false;
  while (wheelDelta_ >= kWheelNotch || wheelDelta_ <= -kWheelNotch) {
    bool down = wheelDelta_ < 0;  // towards the user
    wheelDelta_ += down ? kWheelNotch : -kWheelNotch;
    used |= down ? DoMouseWheelDown(shift, {x, y}) : DoMouseWheelUp(shift, {x, y});
  }
  return used || delta != 0;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState shift, platform::Point mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  if (!handled && current_.Y < rowCount_ - 1) MoveCurrent(current_.X, current_.Y + 1, true, true);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState shift, platform::Point mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  if (!handled && current_.Y > fixedRows_) MoveCurrent(current_.X, current_.Y - 1, true, true);
  return true;
}

// ---- the mouse capture ----------------------------------------------------------------

bool TCustomGrid::WindowMessage(unsigned message, uintptr_t, intptr_t lParam, intptr_t&) {
  // The release of a drag goes to the window that holds the mouse: once another one
  // has taken it (a switch to another program with the button held), this grid's
  // release will not come, and the selecting state ends here instead.
  if (message == platform::kWmCaptureChanged && selecting_ &&
      static_cast<platform::WindowHandle>(lParam) != Handle()) {
    selecting_ = false;
    window_->StopTimer(kSelectTimerId);
  }
  return false;
}

// ---- scroll bars ------------------------------------------------------------------------

void TCustomGrid::ScrollBarMessage(bool vertical, int code, int position) {
  int32_t fixed = AxisFixed(vertical);
  int32_t first = vertical ? topLeft_.Y : topLeft_.X;
  int32_t page = vertical ? VisibleRowCount() : VisibleColCount();
  int64_t target = first;
  switch (code) {
    case scLineUp: target = int64_t{first} - 1; break;
    case scLineDown: target = int64_t{first} + 1; break;
    case scPageUp: target = int64_t{first} - page; break;
    case scPageDown: target = int64_t{first} + page; break;
    case scTrack:
      if (!(options_ & goThumbTracking)) return;
      target = int64_t{fixed} + position;
      break;
    case scPosition: target = int64_t{fixed} + position; break;
    case scTop: target = fixed; break;
    case scBottom: target = MaxTopLeft(vertical); break;
    default: return;
  }
  int32_t value = static_cast<int32_t>(std::clamp<int64_t>(target, fixed, MaxTopLeft(vertical)));
  if (vertical) SetTopLeft({topLeft_.X, value});
  else SetTopLeft({value, topLeft_.Y});
  // The bar shows where the view is, also when the request asked for more.
  UpdateScrollBars();
}

}  // namespace ostrel
