// The Windows window of a control: a window class of ours whose procedure turns
// messages into ControlWindowEvents calls. Painting goes through a PaintBuffer
// and a GdiCanvas; everything else is handed on with the input state decoded.
#include "platform/control_window.h"

#include <string>

#include "platform/file_system.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/hwnd_window.h"
#include "platform/win32/module.h"
#include "platform/win32/paint_buffer.h"
#include "platform/win32/scroll_bar_painting.h"
#include "platform/win32/windows_api.h"

namespace ostrel::platform {

namespace {

using win32::GdiCanvas;
using win32::HwndWindow;
using win32::PaintBuffer;
using win32::PaintScrollBars;
using win32::ThisModule;

constexpr char kClassName[] = "OstrelHexEditor";

// Mouse positions come packed as two 16-bit halves, and the cast through short keeps their sign.
// For example, a captured pointer dragged 10 pixels left of the window gives a low word of 0xFFF6,
// which becomes -10 here rather than 65526.
int SignedLow(LPARAM value) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value))); }
int SignedHigh(LPARAM value) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value))); }

// GetKeyState sets the high bit while the key is down, which makes the SHORT negative. It gives
// the state as of the message being handled, not the state of the hardware at this moment.
bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Shift and Ctrl come from the key state. Alt comes from the KF_ALTDOWN context bit in the high
// word of the key data, which is set for system keys pressed with Alt, or else from the key state.
InputShift KeyShift(LPARAM keyData) {
  InputShift shift = 0;
  if (Held(VK_SHIFT)) shift |= kShiftKey;
  if (Held(VK_CONTROL)) shift |= kCtrlKey;
  if ((HIWORD(static_cast<DWORD_PTR>(keyData)) & KF_ALTDOWN) != 0 || Held(VK_MENU)) shift |= kAltKey;
  return shift;
}

// The modifiers and buttons a mouse message carries; Alt is not among them.
InputShift MouseShift(WPARAM keys) {
  InputShift shift = 0;
  if (keys & MK_SHIFT) shift |= kShiftKey;
  if (keys & MK_CONTROL) shift |= kCtrlKey;
  if (keys & MK_LBUTTON) shift |= kLeftButton;
  if (keys & MK_RBUTTON) shift |= kRightButton;
  if (keys & MK_MBUTTON) shift |= kMiddleButton;
  // The message's key flags have no Alt bit, so Alt is read from the key state instead.
  if (Held(VK_MENU)) shift |= kAltKey;
  return shift;
}

// Converts from the ANSI code page in two passes: the first call only asks for the length in wide
// characters, and the second fills a string of exactly that size. An empty input returns at once,
// because a zero-length call would fail.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Implements ControlWindow on a window of the class registered below. It holds the window services
// and a pointer to the events, which it does not own. That pointer is cleared when the window is
// being destroyed or this object goes, and every path that reports an event checks it first.
class Win32ControlWindow final : public ControlWindow {
 public:
  explicit Win32ControlWindow(ControlWindowEvents& events) : events_(&events) {}
  ~Win32ControlWindow() override {
    events_ = nullptr;  // the owner is going away: nothing more is reported
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns. Because events_ is
    // already null, Procedure hands both to DefWindowProcA, and WM_NCDESTROY still cuts the link
    // between the handle and this object.
    if (HWND hwnd = services_.Handle()) DestroyWindow(hwnd);
  }

  // Passes `this` as the creation parameter, which Procedure picks up at WM_NCCREATE. Returns
  // false when registering the class or creating the window fails.
  bool Create(HWND parent, const Rect& bounds, const ControlWindowStyle& style) {
    if (!RegisterClassOnce()) return false;
    DWORD flags = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    if (style.Visible) flags |= WS_VISIBLE;
    if (style.Border) flags |= WS_BORDER;
    if (!style.Enabled) flags |= WS_DISABLED;
    // Creation sends WM_NCCREATE, WM_CREATE and other messages before it returns, so the events
    // can already be called during Create.
    return CreateWindowExA(0, kClassName, "", flags, bounds.Left, bounds.Top, bounds.Width(),
                           bounds.Height(), parent, nullptr, ThisModule(), this) != nullptr;
  }

  WindowServices& Services() override { return services_; }
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(services_.Handle()); }

  Rect Bounds() const override {
    HWND hwnd = services_.Handle();
    RECT box{};
    // With no window, or when the window's rectangle cannot be read, the result is an empty Rect.
    if (!hwnd || !GetWindowRect(hwnd, &box)) return {};
    // GetWindowRect gives screen coordinates. Mapping its two corners as two POINTs turns them
    // into the parent's client coordinates, as SetBounds expects.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right, box.bottom};
  }

  void SetBounds(const Rect& bounds) override {
    if (HWND hwnd = services_.Handle())
      SetWindowPos(hwnd, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void SetVisible(bool visible) override {
    // SW_SHOWNA shows the control without activating it or taking the focus.
    if (HWND hwnd = services_.Handle()) ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  }

  void SetEnabled(bool enabled) override {
    if (HWND hwnd = services_.Handle()) EnableWindow(hwnd, enabled);
  }

  // The border as the system draws it, then the client area painted as for
  // WM_PAINT, shifted to where it lies inside the border.
  void PaintTo(DeviceContext target, int x, int y) override {
    HWND hwnd = services_.Handle();
    HDC dc = reinterpret_cast<HDC>(target);
    if (!hwnd || !dc || !events_) return;
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client area's left edge in screen coordinates, minus the window's left edge, gives the
    // border width. For example, a window at x 100 whose client origin lies at x 101 has a 1-pixel
    // border.
    const int border = origin.x - window.left;
    // The caller's device context is given back as it came, also when the
    // control's painting raises.
    struct RestoreAtExit {
      HDC dc;
      int saved;
      ~RestoreAtExit() { RestoreDC(dc, saved); }
    } restore{dc, SaveDC(dc)};
    // After SaveDC, the viewport origin is moved so that the window's top-left corner lands at (x,
    // y) on the target.
    OffsetViewportOrgEx(dc, x, y, nullptr);
    if (border > 0) {
      RECT edge{0, 0, window.right - window.left, window.bottom - window.top};
      const bool clientEdge = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
      // With WS_EX_CLIENTEDGE a sunken 3D edge is drawn; otherwise a flat, monochrome outer line
      // is drawn, as a plain border looks.
      DrawEdge(dc, &edge, clientEdge ? EDGE_SUNKEN : BDR_OUTER,
               clientEdge ? BF_RECT : BF_RECT | BF_MONO);
    }
    // The scroll bars are drawn while the origin is still at the window's top-left corner.
    PaintScrollBars(hwnd, dc);
    // The origin now moves to the client's top-left corner: across by the border, and down by the
    // distance from the window's top to the client origin.
    OffsetViewportOrgEx(dc, border, origin.y - window.top, nullptr);
    Rect area{0, 0, client.right, client.bottom};
    if (!area.Empty()) {
      // The clip keeps the control's painting off the border and the scroll bars. It is given in
      // the shifted logical coordinates, so (0,0) is the client's corner.
      IntersectClipRect(dc, 0, 0, area.Right, area.Bottom);
      // Both the client rectangle and the dirty rectangle are the whole area, because painting to
      // another context always draws everything.
      PaintBuffer buffer(dc, area, area);
      GdiCanvas canvas(buffer.Handle());
      events_->Paint(canvas, area);
    }
  }

 private:
  // The function-local static is initialised once, on first use, and its result is kept for the
  // rest of the process, so a failed registration is not tried again. A class that already exists
  // counts as success.
  static bool RegisterClassOnce() {
    static const bool registered = [] {
      WNDCLASSEXA cls{};
      cls.cbSize = sizeof cls;
      // CS_DBLCLKS makes the system send the WM_*DBLCLK messages that Translate turns into double
      // clicks.
      cls.style = CS_DBLCLKS;
      cls.lpfnWndProc = &Win32ControlWindow::Procedure;
      cls.hInstance = ThisModule();
      cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
      cls.lpszClassName = kClassName;
      return RegisterClassExA(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
  }

  // Links the handle to its object through GWLP_USERDATA. Messages that arrive before WM_NCCREATE
  // or after WM_NCDESTROY find no object and go to DefWindowProcA unchanged.
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // After the outermost message, what the handlers were using may be freed.
    ControlInUse inProgress;
    if (message == WM_NCCREATE) {
      // lpCreateParams is the `this` that Create passed to CreateWindowExA.
      auto* self = static_cast<Win32ControlWindow*>(
          reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->services_.SetHandle(hwnd);
    }
    auto* self = reinterpret_cast<Win32ControlWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // WM_NCDESTROY is the window's last message. The link is cut before anything else, so the
    // object no longer refers to a handle that is going away, and the message itself goes to the
    // default procedure.
    if (self && message == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      self->services_.SetHandle(nullptr);
      self = nullptr;
    }
    LRESULT result = 0;
    if (!self || !self->events_) return DefWindowProcA(hwnd, message, wParam, lParam);
    // A handler that sends a message to the same window re-enters Procedure. depth_ counts those
    // nested calls, so MessageDone runs only once the outermost message has returned and depth_ is
    // back at 0.
    ++self->depth_;
    const bool handled = self->Dispatch(message, wParam, lParam, result);
    if (!handled) result = DefWindowProcA(hwnd, message, wParam, lParam);
    // The handlers may have destroyed the window, and with it this object: it is
    // looked up again.
    self = reinterpret_cast<Win32ControlWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // If the window was destroyed meanwhile, self is null and neither depth_ nor Settled is
    // touched.
    if (self && --self->depth_ == 0) self->Settled();
    return result;
  }

  // Nothing may be thrown through the system's frames.
  void Settled() {
    // events_ is null once WM_DESTROY has been seen or the object is being destroyed, and then
    // nothing is reported.
    if (!events_) return;
    try {
      events_->MessageDone();
    } catch (...) {
    }
  }

  // Nothing may be thrown through the system's frames: a failure is shown in the
  // error box, and the message counts as handled.
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    try {
      // Without an exception, Translate's answer passes through unchanged. After an exception, the
      // message counts as handled with result 0, so DefWindowProcA is not called for it.
      return Translate(message, wParam, lParam, result);
    } catch (const std::exception& e) {
      // MessageBoxW runs its own message loop, so this window can receive nested messages while
      // the box is open.
      ShowErrorBox(Handle(), e.what());
    } catch (...) {
      ShowErrorBox(Handle(), "Unexpected failure");
    }
    result = 0;
    return true;
  }

  // Returns true when the message was consumed, with its answer in result; false sends it to
  // DefWindowProcA. x and y are decoded for every message, but they mean a client position only
  // for the mouse messages other than the wheel.
  bool Translate(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    ControlWindowEvents& events = *events_;
    HWND hwnd = services_.Handle();
    const int x = SignedLow(lParam), y = SignedHigh(lParam);
    switch (message) {
      case WM_PAINT:
        Paint(hwnd);
        return true;
      case WM_ERASEBKGND:
        result = 1;  // the paint covers everything, off-screen
        return true;
      case WM_SIZE:
        events.Resized();
        return true;
      case WM_SETCURSOR:
        // Outside the client area, for example over the border or a scroll bar, the default
        // procedure chooses the cursor.
        if (LOWORD(lParam) != HTCLIENT) return false;
        services_.ApplyCursor();
        // TRUE tells the system the cursor is set, so it does not process the message any further.
        result = TRUE;
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // The events' answer decides whether default processing runs. For WM_SYSKEYDOWN, false
        // lets the system handle keys such as Alt and F10 for menus.
        return events.KeyDown(static_cast<int>(wParam), KeyShift(lParam));
      case WM_KEYUP:
      case WM_SYSKEYUP:
        events.KeyUp(static_cast<int>(wParam), KeyShift(lParam));
        return false;  // the system still sees Alt go up
      case WM_CHAR:
        // The window is of an ANSI class, so the character comes in the ANSI code page, and only
        // its low byte is passed on.
        return events.CharTyped(static_cast<uint8_t>(wParam));
      case WM_LBUTTONDOWN:
      // With CS_DBLCLKS, the second press of a double click arrives as a DBLCLK message instead of
      // a DOWN one. Both are reported as MouseDown, and ClickShift adds kDoubleClick.
      case WM_LBUTTONDBLCLK:
        // Capture keeps moves and the button-up coming while a drag leaves the window; it is
        // released at WM_LBUTTONUP. The right and middle buttons do not capture the mouse.
        SetCapture(hwnd);
        events.MouseDown(MouseButton::Left, ClickShift(message, wParam), x, y);
        return true;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
        events.MouseDown(MouseButton::Right, ClickShift(message, wParam), x, y);
        return true;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK:
        events.MouseDown(MouseButton::Middle, ClickShift(message, wParam), x, y);
        return true;
      case WM_MOUSEMOVE:
        events.MouseMove(MouseShift(wParam), x, y);
        return true;
      case WM_LBUTTONUP:
        // The capture is released only if this window still holds it.
        if (GetCapture() == hwnd) ReleaseCapture();
        events.MouseUp(MouseButton::Left, MouseShift(wParam), x, y);
        return true;
      case WM_RBUTTONUP:
        events.MouseUp(MouseButton::Right, MouseShift(wParam), x, y);
        return false;  // the system turns it into WM_CONTEXTMENU
      case WM_MBUTTONUP:
        events.MouseUp(MouseButton::Middle, MouseShift(wParam), x, y);
        return true;
      case WM_MOUSEWHEEL: {
        // For the wheel, x and y are screen coordinates and are converted here. The low word of
        // wParam holds the key flags, and the high word holds the signed distance; one notch is
        // 120 or -120.
        POINT at{x, y};  // screen coordinates
        ScreenToClient(hwnd, &at);
        // When the events do not take the wheel, DefWindowProcA passes the message on to the
        // parent.
        return events.MouseWheel(MouseShift(LOWORD(wParam)),
                                 static_cast<short>(HIWORD(wParam)), at.x, at.y);
      }
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        events.FocusChanged(message == WM_SETFOCUS);
        return true;
      case WM_HSCROLL:
      case WM_VSCROLL:
        // The low word of wParam is the scroll request code, such as SB_LINEDOWN or SB_THUMBTRACK.
        events.Scrolled(message == WM_VSCROLL, LOWORD(wParam),
                        ScrollPosition(hwnd, message == WM_VSCROLL, wParam));
        return true;
      case WM_TIMER:
        // wParam is the id that was given to StartTimer.
        events.TimerTick(wParam);
        return true;
      case WM_DESTROY:
        // The local reference taken at the top still reaches the events, so Destroying is still
        // called. Clearing the pointer first means nothing that Destroying triggers is reported,
        // and Settled stays silent too.
        events_ = nullptr;  // nothing is reported after this
        events.Destroying();
        return false;
      default: {
        intptr_t answer = 0;
        // Messages the switch does not name go to OtherMessage, whose answer becomes the message's
        // result when it claims the message.
        if (!events.OtherMessage(message, wParam, lParam, answer)) return false;
        result = answer;
        return true;
      }
    }
  }

  static InputShift ClickShift(UINT message, WPARAM keys) {
    bool twice = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
                 message == WM_MBUTTONDBLCLK;
    // A double-click message adds kDoubleClick to the buttons and modifiers the message carries.
    return MouseShift(keys) | (twice ? kDoubleClick : 0);
  }

  // The thumb's position while it is dragged or dropped, in full 32 bits (the
  // message carries only 16); 0 for the other requests.
  static int ScrollPosition(HWND hwnd, bool vertical, WPARAM wParam) {
    int code = LOWORD(wParam);
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    // If the tracking position cannot be read, the message's 16-bit value is used. It is unsigned,
    // 0 to 65535, so a larger position is cut short.
    if (!GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &info)) return HIWORD(wParam);
    return info.nTrackPos;
  }

  // BeginPaint validates the update region, and it must be paired with EndPaint; EndAtExit does
  // that even on an early return or an exception. Locals are destroyed in reverse order, so the
  // canvas goes first, then the buffer copies to the screen, and EndPaint comes last.
  void Paint(HWND hwnd) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    // Ends the paint also when the control's painting raises.
    struct EndAtExit {
      HWND hwnd;
      PAINTSTRUCT& paint;
      ~EndAtExit() { EndPaint(hwnd, &paint); }
    } end{hwnd, paint};
    Rect dirty{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom};
    // With no device context or an empty rcPaint, nothing is drawn, but EndPaint still runs.
    if (!dc || dirty.Empty()) return;
    // The buffer spans the whole client area but clips drawing to the dirty rectangle.
    PaintBuffer buffer(dc, services_.ClientRect(), dirty);
    GdiCanvas canvas(buffer.Handle());
    events_->Paint(canvas, dirty);
  }

  // Holds the handle from WM_NCCREATE until WM_NCDESTROY, and null outside that time.
  HwndWindow services_;
  ControlWindowEvents* events_;
  int depth_ = 0;  // messages of this window being handled, nested ones included
};

}  // namespace

// The message is converted from the ANSI code page to UTF-16 for MessageBoxW. The owner may be 0,
// and then the box has no owner.
void ShowErrorBox(WindowHandle owner, const std::string& message) {
  MessageBoxW(reinterpret_cast<HWND>(owner), Wide(message).c_str(), L"Error", MB_OK | MB_ICONSTOP);
}

std::unique_ptr<ControlWindow> CreateControlWindow(WindowHandle parent, const Rect& bounds,
                                                   const ControlWindowStyle& style,
                                                   ControlWindowEvents& events) {
  HWND parentWindow = reinterpret_cast<HWND>(parent);
  // A WS_CHILD window needs a parent, so a null or dead parent is refused before anything is
  // created.
  if (!parentWindow || !IsWindow(parentWindow)) return nullptr;
  auto window = std::make_unique<Win32ControlWindow>(events);
  // On failure the unique_ptr is dropped, and the object is destroyed with it.
  if (!window->Create(parentWindow, bounds, style)) return nullptr;
  return window;
}

std::string WindowProblem(WindowHandle window) {
  // An empty string means the handle names a live window. Otherwise the result is the system's
  // text for ERROR_INVALID_WINDOW_HANDLE followed by a period.
  if (window != 0 && IsWindow(reinterpret_cast<HWND>(window))) return {};
  return SystemFiles().ErrorText(ERROR_INVALID_WINDOW_HANDLE) + ".";
}

Rect ClientRectOf(WindowHandle window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  RECT client{};
  // A client rectangle always starts at (0,0). An invalid handle gives an empty Rect.
  if (!hwnd || !IsWindow(hwnd) || !GetClientRect(hwnd, &client)) return {};
  return {client.left, client.top, client.right, client.bottom};
}

// Every call with the same name gets the same message number across the system; 0 means
// registration failed.
unsigned RegisteredMessage(const std::string& name) { return RegisterWindowMessageA(name.c_str()); }

WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) {
  // FindWindowA searches only top-level windows and returns a null handle when none matches.
  return reinterpret_cast<WindowHandle>(FindWindowA(className.c_str(), title.c_str()));
}

}  // namespace ostrel::platform
