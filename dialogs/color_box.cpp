/*
 * Wraps an owner-drawn drop-down list in a window class of its own, with two entries: "Custom..."
 * at index 0 and the selected colour at index 1, drawn as a swatch beside its colour text. Each
 * box's ColorBoxState is allocated at WM_NCCREATE, kept in GWLP_USERDATA and deleted at
 * WM_NCDESTROY. StateOf fetches it for every later message and for the exported getter and setter.
 * Choosing "Custom..." posts kPickCustomColor back to the box, and its handler runs the system
 * colour dialog. ShowSelected then rewrites entry 1 and selects it again. WM_SETTEXT and
 * WM_GETTEXT map the window text to and from the colour text of the selection.
 */
#include "dialogs/color_box.h"

#include <commdlg.h>

#include <algorithm>
#include <new>

#include "dialogs/control_class.h"
#include "dialogs/wide_text.h"
#include "vcl/colors.h"

namespace ostrel::dialogs {

namespace {

// The list's child id, by which WM_COMMAND tells the list's notifications apart.
constexpr int kListId = 1;
// Both indices follow from the order of the two CB_ADDSTRING calls in Create.
constexpr int kCustomIndex = 0;
constexpr int kColorIndex = 1;
constexpr int kBorderHeight = 6;   // the list's frame around its selection field
// Added to the list window's height in Create: a drop-down list's height includes its opened part,
// so the list drops 120 pixels below the box.
constexpr int kDropDownHeight = 120;
constexpr int kSwatchWidth = 22;
// Posted to itself so that the colour dialog runs after the list has closed.
constexpr UINT kPickCustomColor = WM_APP + 1;

struct ColorBoxState {
  HWND List = nullptr;
  uint32_t Selected = 0;  // clBlack
  // Read and written by every colour dialog of this box, so a later dialog shows the custom
  // colours defined in an earlier one.
  COLORREF CustomColors[16] = {};
  // A colour dialog is asked for or open. The list reports one choice of
  // "Custom..." more than once (a selection change and the list's closing, in
  // an order that depends on mouse or keyboard): one dialog serves them all.
  bool Picking = false;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it; every caller
// checks for that.
ColorBoxState* StateOf(HWND box) {
  return reinterpret_cast<ColorBoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA));
}

// What the colour looks like on this system.
COLORREF Resolved(uint32_t color) {
  // For a system colour the low byte is passed to GetSysColor as its index; a plain colour loses
  // its top byte, leaving 0x00BBGGRR.
  if (platform::IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFF;
}

std::wstring ColorText(uint32_t color) { return Widen(ColorToString(color)); }

// The entry's text is replaced by deleting and inserting at index 1. Selecting it afterwards also
// moves the selection off "Custom...", which the kPickCustomColor handler checks.
void ShowSelected(ColorBoxState& state) {
  std::wstring text = ColorText(state.Selected);
  SendMessageW(state.List, CB_DELETESTRING, kColorIndex, 0);
  SendMessageW(state.List, CB_INSERTSTRING, kColorIndex, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(state.List, CB_SETCURSEL, kColorIndex, 0);
}

// Run from WM_CREATE. The list fills the box's client area, and a false result makes WM_CREATE
// return -1, so the box is not created.
bool Create(HWND box, ColorBoxState& state) {
  RECT client;
  GetClientRect(box, &client);
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(box, GWLP_HINSTANCE));
  state.List = CreateWindowExW(
      0, L"COMBOBOX", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
          CBS_HASSTRINGS,
      0, 0, client.right, client.bottom + kDropDownHeight, box,
      reinterpret_cast<HMENU>(kListId), module, nullptr);
  if (!state.List) return false;
  // A 22-pixel box, as in the property forms, gives 16-pixel items; WM_MEASUREITEM uses the same
  // formula.
  int itemHeight = client.bottom - kBorderHeight;
  // Index -1 sets the closed list's selection field; index 0 sets the items, which all share one
  // height in a fixed owner-drawn list.
  SendMessageW(state.List, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
  SendMessageW(state.List, CB_SETITEMHEIGHT, 0, itemHeight);
  SendMessageW(state.List, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCustomColorEntry));
  // Entry 1 starts empty; ShowSelected fills it from Selected, which is black at first.
  SendMessageW(state.List, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  ShowSelected(state);
  return true;
}

void DrawItem(const ColorBoxState& state, const DRAWITEMSTRUCT& item) {
  // Nothing is drawn for an empty or unselected list.
  if (item.itemID == static_cast<UINT>(-1)) return;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT text = area;
  text.left += 2;
  // Only the colour entry has a swatch, and its text starts 4 pixels to the right of it; Resolved
  // makes a system colour show its current value.
  if (item.itemID == kColorIndex) {
    RECT swatch{area.left + 2, area.top + 2, area.left + 2 + kSwatchWidth, area.bottom - 2};
    HBRUSH brush = CreateSolidBrush(Resolved(state.Selected));
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    FrameRect(dc, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
    text.left = swatch.right + 4;
  }
  wchar_t label[64] = L"";
  // The drawing data carries no text, so the entry's text is read back from the list.
  SendMessageW(state.List, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(label));
  DrawTextW(dc, label, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0)
    DrawFocusRect(dc, &area);
}

// Runs the system colour dialog from the selected colour; a confirmed colour
// becomes the selection, and either way the colour entry is selected again.
void PickCustomColor(HWND box, ColorBoxState& state) {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  // The root window owns the dialog, which makes it modal to the whole form rather than to this
  // child window.
  dialog.hwndOwner = GetAncestor(box, GA_ROOT);
  dialog.rgbResult = Resolved(state.Selected);
  dialog.lpCustColors = state.CustomColors;
  dialog.Flags = CC_RGBINIT | CC_ANYCOLOR;
  // A confirmed colour is stored as plain RGB, never as a system colour; cancelling keeps the old
  // selection.
  if (ChooseColorW(&dialog)) state.Selected = dialog.rgbResult & 0x00FFFFFF;
  ShowSelected(state);
}

// While the list is open, selection changes come from browsing with the arrows or the pointer and
// do not count as a choice.
bool ListIsOpen(const ColorBoxState& state) {
  return SendMessageW(state.List, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

LRESULT CALLBACK Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* state = new (std::nothrow) ColorBoxState{};
    // Returning FALSE from WM_NCCREATE fails the window's creation when the state cannot be
    // allocated.
    if (!state) return FALSE;
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcW(box, message, wParam, lParam);
  }
  ColorBoxState* state = StateOf(box);
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, or after WM_NCDESTROY get
  // default handling.
  if (!state) return DefWindowProcW(box, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: return Create(box, *state) ? 0 : -1;
    case WM_NCDESTROY:
      // The pointer is cleared before the delete, so any later message finds no state.
      SetWindowLongPtrW(box, GWLP_USERDATA, 0);
      delete state;
      break;
    // A fixed owner-drawn list asks for its item height while it is still being created inside
    // Create.
    case WM_MEASUREITEM: {
      RECT client;
      GetClientRect(box, &client);
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = client.bottom - kBorderHeight;
      return TRUE;
    }
    case WM_DRAWITEM: DrawItem(*state, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_COMMAND:
      // List is null while Create's CreateWindowExW has not yet returned.
      if (LOWORD(wParam) == kListId && state->List) {
        WORD code = HIWORD(wParam);
        bool custom = SendMessageW(state->List, CB_GETCURSEL, 0, 0) == kCustomIndex;
        // A change on the closed list (the keyboard) or the list's closing (the mouse, Enter) is a
        // choice.
        bool chosen = (code == CBN_SELCHANGE && !ListIsOpen(*state)) || code == CBN_CLOSEUP;
        if (custom && chosen && !state->Picking) {
          state->Picking = true;
          PostMessageW(box, kPickCustomColor, 0, 0);
        }
      }
      return 0;
    case kPickCustomColor:
      // Checked again, since the selection may have left "Custom..." before the posted message
      // arrived; in that case no dialog opens.
      if (SendMessageW(state->List, CB_GETCURSEL, 0, 0) == kCustomIndex) {
        try {
          PickCustomColor(box, *state);
        } catch (...) {
          // If the dialog throws, the colour entry is still selected again, so the list does not
          // stay on "Custom...".
          ShowSelected(*state);
        }
      }
      // Cleared in every case, so the next choice of "Custom..." opens a dialog.
      state->Picking = false;
      return 0;
    case WM_SETTEXT:
      if (!lParam) return FALSE;
      try {
        // A text that StringToColor cannot parse throws and leaves the selection unchanged.
        SetColorBoxSelected(box, StringToColor(WideToHost(reinterpret_cast<const wchar_t*>(lParam))));
        return TRUE;
      } catch (...) {
        return FALSE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::wstring text = ColorText(state->Selected);
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      // wParam is the buffer size including the terminator. A 7-character text with wParam 5
      // copies 4 characters and a terminator, and returns 4.
      if (wParam == 0) return 0;
      size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      auto* out = reinterpret_cast<wchar_t*>(lParam);
      text.copy(out, count);
      out[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case WM_SETFONT:
      // Font, focus and enabling are passed to the inner list, the window the user actually sees
      // and uses.
      if (state->List) SendMessageW(state->List, message, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      if (state->List) SetFocus(state->List);
      return 0;
    case WM_ENABLE:
      if (state->List) EnableWindow(state->List, static_cast<BOOL>(wParam));
      return 0;
  }
  return DefWindowProcW(box, message, wParam, lParam);
}

}  // namespace

// RegisterControlClass returns at once when the class already has this procedure.
void RegisterColorBoxClass() { RegisterControlClass(kColorBoxClass, &Procedure); }

uint32_t ColorBoxSelected(HWND colorBox) {
  ColorBoxState* state = StateOf(colorBox);
  // A window without state reads as 0.
  return state ? state->Selected : 0;
}

void SetColorBoxSelected(HWND colorBox, uint32_t color) {
  ColorBoxState* state = StateOf(colorBox);
  if (!state) return;
  // The value is stored as given, so a system colour stays one here, unlike a colour chosen in the
  // dialog.
  state->Selected = color;
  if (state->List) {
    ShowSelected(*state);
    // Repaints the list so that the swatch shows the new colour.
    InvalidateRect(state->List, nullptr, TRUE);
  }
}

}  // namespace ostrel::dialogs
