// The grid's own system window: made as a child of the parent window it is given,
// destroyed with the grid, and its messages handed to the grid's virtual handlers.
#include "platform/system_services.h"
#include "vcl/custom_grid.h"

namespace ostrel {

constexpr bool SameBit(TShiftState grid, platform::InputShift window) { return grid == window; }
static_assert(SameBit(ssShift, platform::kShiftKey) && SameBit(ssAlt, platform::kAltKey) &&
                  SameBit(ssCtrl, platform::kCtrlKey) && SameBit(ssLeft, platform::kLeftButton) &&
                  SameBit(ssRight, platform::kRightButton) &&
                  SameBit(ssMiddle, platform::kMiddleButton) &&
                  SameBit(ssDouble, platform::kDoubleClick),
              "the window's input state and the grid's shift state share their bits");

class TCustomGrid::WindowEvents final : public platform::ControlWindowEvents {
 public:
  explicit WindowEvents(TCustomGrid& grid) : grid_(grid) {}

  void Paint(platform::Canvas& canvas, const platform::Rect& dirty) override {
    grid_.Paint(canvas, dirty);
  }
  // Sizes the window takes while it is being made come before the grid has it.
  void Resized() override {
    if (grid_.HandleAllocated()) grid_.Resize();
  }

  bool KeyDown(int virtualKey, platform::InputShift shift) override {
    int key = virtualKey;
    grid_.KeyDown(key, shift);
    return key == 0;
  }
  void KeyUp(int virtualKey, platform::InputShift shift) override {
    int key = virtualKey;
    grid_.KeyUp(key, shift);
  }
  bool CharTyped(uint8_t character) override {
    char key = static_cast<char>(character);
    grid_.KeyPress(key);
    return key == 0;
  }

  // A click is a left press (not the second press of a double click) and a
  // release over the grid; it is reported after the grid has handled the release,
  // so that it sees where the press left the caret.
  void MouseDown(platform::MouseButton button, platform::InputShift shift, int x, int y) override {
    clicking_ = button == platform::MouseButton::Left && (shift & platform::kDoubleClick) == 0;
    grid_.MouseDown(ButtonOf(button), shift, x, y);
  }
  void MouseMove(platform::InputShift shift, int x, int y) override { grid_.MouseMove(shift, x, y); }
  void MouseUp(platform::MouseButton button, platform::InputShift shift, int x, int y) override {
    const bool click = clicking_ && button == platform::MouseButton::Left;
    if (button == platform::MouseButton::Left) clicking_ = false;
    grid_.MouseUp(ButtonOf(button), shift, x, y);
    platform::Rect client = grid_.Window().ClientRect();
    if (click && x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom)
      grid_.Click();
  }
  bool MouseWheel(platform::InputShift shift, int delta, int x, int y) override {
    return grid_.DoMouseWheel(shift, delta, x, y);
  }

  void FocusChanged(bool focused) override {
    if (focused) grid_.DoEnter();
    else grid_.DoExit();
  }
  void Scrolled(bool vertical, int code, int position) override {
    grid_.ScrollBarMessage(vertical, code, position);
  }
  // The selecting timer scrolls towards where the pointer is now.
  void TimerTick(uintptr_t id) override {
    if (id != kSelectTimerId) return;
    platform::Point at = grid_.Window().ScreenToClient(platform::System().CursorPos());
    grid_.TimerTick(at.X, at.Y);
  }
  bool OtherMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                    intptr_t& result) override {
    return grid_.WindowMessage(message, wParam, lParam, result);
  }
  // Destroyed with its parent: the grid lets go of it while it still exists.
  void Destroying() override { grid_.AttachWindow(nullptr); }
  void MessageDone() override { grid_.WindowMessageDone(); }

 private:
  static TMouseButton ButtonOf(platform::MouseButton button) {
    switch (button) {
      case platform::MouseButton::Right: return mbRight;
      case platform::MouseButton::Middle: return mbMiddle;
      default: return mbLeft;
    }
  }

  TCustomGrid& grid_;
  bool clicking_ = false;
};

TCustomGrid::~TCustomGrid() { DestroyHandle(); }

void TCustomGrid::SetParentWindow(platform::WindowHandle parent) {
  if (parent == parentWindow_) return;
  DestroyHandle();
  parentWindow_ = parent;
  if (parent == 0) return;
  if (!windowEvents_) windowEvents_ = std::make_unique<WindowEvents>(*this);
  platform::ControlWindowStyle style{visible_, borderStyle_ == TBorderStyle::bsSingle, enabled_};
  control_ = platform::CreateControlWindow(parent, bounds_, style, *windowEvents_);
  if (control_) AttachWindow(&control_->Services());
}

void TCustomGrid::PaintTo(platform::DeviceContext dc, int x, int y) {
  if (control_) control_->PaintTo(dc, x, y);
}

platform::WindowHandle TCustomGrid::Handle() const { return control_ ? control_->Handle() : 0; }

void TCustomGrid::DestroyHandle() {
  if (!control_) return;
  if (control_->Handle() != 0) bounds_ = control_->Bounds();
  // DestroyWnd runs while the window still exists.
  if (window_ == &control_->Services()) AttachWindow(nullptr);
  control_.reset();
}

platform::Rect TCustomGrid::BoundsRect() const {
  return control_ && control_->Handle() != 0 ? control_->Bounds() : bounds_;
}

void TCustomGrid::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, left + width, top + height};
  if (control_) control_->SetBounds(bounds_);
}

void TCustomGrid::SetWidth(int value) {
  platform::Rect r = BoundsRect();
  SetBounds(r.Left, r.Top, value, r.Height());
}

void TCustomGrid::SetHeight(int value) {
  platform::Rect r = BoundsRect();
  SetBounds(r.Left, r.Top, r.Width(), value);
}

void TCustomGrid::Paint(platform::Canvas& canvas, const platform::Rect& dirty) {
  canvas.FillRect(dirty, color_);
}

void TCustomGrid::Resize() { ClampAfterResize(); }

}  // namespace ostrel
