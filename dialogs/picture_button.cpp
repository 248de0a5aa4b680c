/*
 * A push button drawn from bitmaps. Procedure keeps a ButtonState for each window in
 * GWLP_USERDATA. It allocates that state on WM_NCCREATE, taking the ButtonPictures pointer passed
 * as the creation parameter, and frees it on WM_NCDESTROY. Mouse, Space and focus messages change
 * the state's flags, and each change invalidates the window. Paint then picks one picture from the
 * flags through PictureOf and BitmapOf and stretches it over the client area. A click reaches the
 * parent as WM_COMMAND with BN_CLICKED, and CurrentPicture answers the same choice Paint makes.
 */
#include "dialogs/picture_button.h"

#include <windowsx.h>

#include <new>

#include "dialogs/control_class.h"

namespace ostrel::dialogs {

namespace {

// Read by every message handler. The flags only mean something together in PictureOf: Pressed
// alone does not show the pressed picture.
struct ButtonState {
  // Not owned by the button. When it is null, Paint draws a system push button instead.
  const ButtonPictures* Pictures = nullptr;
  bool Pressed = false;   // the left button or Space went down on it
  bool Hovered = false;   // the pointer is over it
  bool Focused = false;
  // True from Space down to Space up. It keeps Pressed through capture changes and shows the
  // pressed picture without the pointer over the button.
  bool SpaceDown = false;
  // The dialog's default button while it has the focus: Enter presses it, as
  // Enter presses any focused push button of a dialog.
  bool Default = false;
};

// Null before WM_NCCREATE stores the state and after WM_NCDESTROY clears it.
ButtonState* StateOf(HWND button) {
  return reinterpret_cast<ButtonState*>(GetWindowLongPtrW(button, GWLP_USERDATA));
}

// Pressed beats hovered, which beats focused. A mouse press dragged off the button (Pressed, not
// Hovered, no Space) falls through to the focused picture, because the press gave the button the
// focus.
PictureButtonState PictureOf(const ButtonState& state) {
  if (state.Pressed && (state.Hovered || state.SpaceDown)) return PictureButtonState::kPressed;
  if (state.Hovered) return PictureButtonState::kHovered;
  if (state.Focused) return PictureButtonState::kFocused;
  return PictureButtonState::kNormal;
}

// kNormal, and any value outside the four, breaks out to the Normal picture.
HBITMAP BitmapOf(const ButtonPictures& pictures, PictureButtonState picture) {
  switch (picture) {
    case PictureButtonState::kPressed: return pictures.Pressed.get();
    case PictureButtonState::kHovered: return pictures.Hovered.get();
    case PictureButtonState::kFocused: return pictures.Focused.get();
    case PictureButtonState::kNormal: break;
  }
  return pictures.Normal.get();
}

void Paint(HWND button, const ButtonState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(button, &paint);
  RECT client;
  GetClientRect(button, &client);
  PictureButtonState picture = PictureOf(state);
  // With no ButtonPictures, or a null bitmap for the chosen state, Paint takes the frame-control
  // branch.
  HBITMAP bitmap = state.Pictures ? BitmapOf(*state.Pictures, picture) : nullptr;
  if (bitmap) {
    BITMAP info{};
    // The bitmap's own size is the source rectangle, so a picture of any size is stretched to fill
    // the client area.
    GetObjectW(bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    // The old bitmap goes back into the memory DC before DeleteDC, so the picture is not left
    // selected in a deleted DC.
    SelectObject(source, old);
    DeleteDC(source);
  } else {
    // Without its pictures the button still looks like one.
    UINT look = DFCS_BUTTONPUSH | (picture == PictureButtonState::kPressed ? DFCS_PUSHED : 0);
    DrawFrameControl(dc, &client, DFC_BUTTON, look);
    if (state.Focused) {
      RECT inner = client;
      // Three pixels in from each edge, inside the frame's border.
      InflateRect(&inner, -3, -3);
      DrawFocusRect(dc, &inner);
    }
  }
  EndPaint(button, &paint);
}

// The parent gets the control ID and BN_CLICKED in wParam and the button window in lParam, as from
// a standard button. SendMessageW returns only after the parent has handled it.
void Click(HWND button) {
  SendMessageW(GetParent(button), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The point is in client coordinates. GET_X_LPARAM keeps the sign, so a captured pointer left of
// or above the button counts as outside.
bool Inside(HWND button, LPARAM point) {
  RECT client;
  GetClientRect(button, &client);
  POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  return PtInRect(&client, p) != 0;
}

// No erase is requested, since the paint covers the whole client area.
void Redraw(HWND button) { InvalidateRect(button, nullptr, FALSE); }

LRESULT CALLBACK Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    // With nothrow, a failed allocation answers FALSE, which makes window creation fail instead of
    // throwing through the system's callback.
    auto* state = new (std::nothrow) ButtonState{};
    if (!state) return FALSE;
    state->Pictures = static_cast<const ButtonPictures*>(create->lpCreateParams);
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcW(button, message, wParam, lParam);
  }
  ButtonState* state = StateOf(button);
  // Messages that arrive before WM_NCCREATE (such as WM_GETMINMAXINFO) or after WM_NCDESTROY go to
  // the default procedure.
  if (!state) return DefWindowProcW(button, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      // The pointer is cleared before the delete, so any later message sees null instead of freed
      // memory.
      SetWindowLongPtrW(button, GWLP_USERDATA, 0);
      delete state;
      break;
    case WM_PAINT: Paint(button, *state); return 0;
    // Nonzero claims the background as erased, which avoids a flicker between erase and paint.
    case WM_ERASEBKGND: return 1;
    // The dialog manager asks this to find the default button; answering DLGC_DEFPUSHBUTTON lets
    // Enter press this button.
    case WM_GETDLGCODE: return DLGC_BUTTON | (state->Default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      // The dialog manager sends BS_DEFPUSHBUTTON or BS_PUSHBUTTON here as the default moves
      // between buttons; only the type bits decide.
      state->Default = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      return 0;
    case WM_MOUSEMOVE: {
      bool inside = Inside(button, lParam);
      // Redraws only on a change, since mouse moves arrive continuously.
      if (inside != state->Hovered) {
        state->Hovered = inside;
        Redraw(button);
      }
      if (inside) {
        // Requested on every move inside. TME_LEAVE then sends one WM_MOUSELEAVE once the pointer
        // leaves.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      // While the button has the capture, hovering follows WM_MOUSEMOVE instead: moves keep
      // arriving outside the client area and set Hovered false there.
      if (GetCapture() != button) {
        state->Hovered = false;
        Redraw(button);
      }
      return 0;
    case WM_LBUTTONDOWN:
    // A double click counts as another press. The class's CS_DBLCLKS style sends this in place of
    // the second WM_LBUTTONDOWN.
    case WM_LBUTTONDBLCLK:
      SetFocus(button);
      // The capture keeps mouse moves and the release arriving after the pointer leaves the
      // button.
      SetCapture(button);
      state->Pressed = true;
      state->Hovered = Inside(button, lParam);
      Redraw(button);
      return 0;
    case WM_LBUTTONUP:
      // A release without a press of ours, or after the capture was lost, clicks nothing.
      if (state->Pressed && GetCapture() == button) {
        bool inside = Inside(button, lParam);
        state->Hovered = inside;  // the pointer is where it was let go
        ReleaseCapture();         // WM_CAPTURECHANGED lifts the button
        // Click comes after ReleaseCapture, so the button is already drawn up when the parent
        // reacts.
        if (inside) Click(button);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // A Space press keeps the button down through a capture change. Otherwise, losing the
      // capture for any reason ends a mouse press without a click.
      if (state->Pressed && !state->SpaceDown) {
        state->Pressed = false;
        Redraw(button);
      }
      return 0;
    case WM_KEYDOWN:
      // Key repeat sends more WM_KEYDOWN while Space is held; the SpaceDown check lets only the
      // first one count.
      if (wParam == VK_SPACE && !state->SpaceDown) {
        state->SpaceDown = state->Pressed = true;
        Redraw(button);
      }
      return 0;
    case WM_KEYUP:
      // Space released after the focus moved away clicks nothing, because WM_KILLFOCUS cleared
      // SpaceDown.
      if (wParam == VK_SPACE && state->SpaceDown) {
        state->SpaceDown = state->Pressed = false;
        Redraw(button);
        Click(button);
      }
      return 0;
    // Clicks at once, without showing the pressed picture.
    case BM_CLICK: Click(button); return 0;
    case WM_SETFOCUS:
      state->Focused = true;
      Redraw(button);
      return 0;
    case WM_KILLFOCUS:
      state->Focused = false;
      // Only a Space press is dropped; a mouse press lasts until the capture changes.
      if (state->SpaceDown) state->SpaceDown = state->Pressed = false;
      Redraw(button);
      return 0;
    // Only repaints: no flag depends on the enabled state.
    case WM_ENABLE: Redraw(button); return 0;
  }
  return DefWindowProcW(button, message, wParam, lParam);
}

}  // namespace

void RegisterPictureButtonClass() { RegisterControlClass(kPictureButtonClass, &Procedure, CS_DBLCLKS); }

// A window whose user data is zero answers kNormal.
PictureButtonState CurrentPicture(HWND button) {
  ButtonState* state = StateOf(button);
  return state ? PictureOf(*state) : PictureButtonState::kNormal;
}

}  // namespace ostrel::dialogs
