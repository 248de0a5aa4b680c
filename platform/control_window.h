// A real window of the system for a control of ours, created as a child of a
// window the host names. The window holds no editing state: it turns the system's
// messages into calls of ControlWindowEvents and offers WindowServices over itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"
#include "platform/window_services.h"

namespace ostrel::platform {

// A system window as a number (an HWND on Windows); 0 is none.
using WindowHandle = uintptr_t;
// A device context to draw into, as a number (an HDC on Windows).
using DeviceContext = uintptr_t;

// Modifier keys and mouse buttons held with an input event, as the grid's shift
// state has them.
using InputShift = uint8_t;
enum : InputShift {
  kShiftKey = 1, kAltKey = 2, kCtrlKey = 4, kLeftButton = 8, kRightButton = 16,
  kMiddleButton = 32, kDoubleClick = 64
};

enum class MouseButton { Left, Right, Middle };

// What the window reports to the control it wraps. Coordinates are client
// pixels. Every call may raise: the window reports the failure in the system's
// error box and goes on.
class ControlWindowEvents {
 public:
  virtual ~ControlWindowEvents() = default;

  // Paint the part `dirty` of the client area. The canvas draws off-screen; what
  // it holds reaches the screen when the paint ends.
  virtual void Paint(Canvas& canvas, const Rect& dirty) = 0;
  // The window's size changed.
  virtual void Resized() = 0;

  // A key went down; true when the control used it (the system's own handling,
  // such as menu keys with Alt, is then skipped).
  virtual bool KeyDown(int virtualKey, InputShift shift) = 0;
  virtual void KeyUp(int virtualKey, InputShift shift) = 0;
  // A typed character, in the system's ANSI code page; true when used.
  virtual bool CharTyped(uint8_t character) = 0;
  virtual void MouseDown(MouseButton button, InputShift shift, int x, int y) = 0;
  virtual void MouseMove(InputShift shift, int x, int y) = 0;
  virtual void MouseUp(MouseButton button, InputShift shift, int x, int y) = 0;
  // One wheel movement (120 per notch, positive away from the user) with the
  // pointer at (x, y); true when used.
  virtual bool MouseWheel(InputShift shift, int delta, int x, int y) = 0;
  virtual void FocusChanged(bool focused) = 0;
  // A scroll bar request: the system's code (line, page, thumb ...) and, while
  // the thumb is dragged or dropped, its position.
  virtual void Scrolled(bool vertical, int code, int position) = 0;
  virtual void TimerTick(uintptr_t id) = 0;
  // Any other message (the host's private ones, messages posted to the window
  // itself); true when handled, with the answer in `result`.
  virtual bool OtherMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                            intptr_t& result) = 0;
  // The window is being destroyed, by its owner or with its parent; it still
  // exists during the call, and no event follows.
  virtual void Destroying() = 0;
  // The outermost message of this window has been handled (messages the window
  // got while handling it, from a modal loop say, are inside it): what the
  // control shows is settled again.
  virtual void MessageDone() {}
};

// Owns its system window: destroying the object destroys the window (unless the
// system already destroyed it with its parent).
class ControlWindow {
 public:
  virtual ~ControlWindow() = default;

  virtual WindowServices& Services() = 0;
  // 0 once the system has destroyed the window.
  virtual WindowHandle Handle() const = 0;
  // The window's rectangle in its parent's client coordinates.
  virtual Rect Bounds() const = 0;
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual void SetVisible(bool visible) = 0;
  // A disabled window gets no keyboard or mouse input.
  virtual void SetEnabled(bool enabled) = 0;
  // Paints the window's current image, border and scroll bars included, into `dc` with its
  // top-left corner at (x, y), as the window would paint itself on screen.
  virtual void PaintTo(DeviceContext dc, int x, int y) = 0;
};

struct ControlWindowStyle {
  bool Visible = true;
  bool Border = false;
  bool Enabled = true;
};

// A new child window of `parent`. Null when the system has no windows (the
// native build), when `parent` is no window, or when the window cannot be made.
std::unique_ptr<ControlWindow> CreateControlWindow(WindowHandle parent, const Rect& bounds,
                                                   const ControlWindowStyle& style,
                                                   ControlWindowEvents& events);

// Uses of the module's controls going on right now, nested ones included: the
// messages of their windows being handled (a modal loop inside a handler sends
// more), calls of the system into their COM objects, and the plug-in's actions.
// Each of them may hand control to the host, which may run a script that
// removes a control; while any use is going on, the control may still be in use
// further up the stack and must not be freed.
int ControlMessagesInProgress();
// `callback` runs each time the outermost of those uses has ended.
void SetAfterControlMessages(void (*callback)());

// Counts one use while it lasts.
class ControlInUse {
 public:
  ControlInUse();
  ~ControlInUse();
  ControlInUse(const ControlInUse&) = delete;
  ControlInUse& operator=(const ControlInUse&) = delete;
};

// The component library's standard error box: the message, a stop sign, OK.
void ShowErrorBox(WindowHandle owner, const std::string& message);

// Empty when `window` is a window that can hold a control; otherwise the
// system's reason why not ("Invalid window handle."). Without a window system
// every handle is taken at its word.
std::string WindowProblem(WindowHandle window);

// The client area of any window (left and top 0); empty when it is no window.
Rect ClientRectOf(WindowHandle window);

// The number the system gives a message name, the same in every program of the
// session; 0 where there is no window system.
unsigned RegisteredMessage(const std::string& name);

// The top-level window of that class and title; 0 when there is none.
WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title);

}  // namespace ostrel::platform
