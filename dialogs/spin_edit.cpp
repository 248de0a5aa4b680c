#include "dialogs/spin_edit.h"

#include <commctrl.h>

#include <limits>
#include <new>
#include <string>

#include "dialogs/control_class.h"
#include "dialogs/wide_text.h"
#include "vcl/int_text.h"

namespace ostrel::dialogs {

namespace {

constexpr int kArrowsWidth = 17;
constexpr int kEditId = 1;
constexpr int kArrowsId = 2;

struct SpinState {
  HWND Edit = nullptr;
  HWND Arrows = nullptr;
  int32_t Value = 0;  // the last valid value the field was left with
};

SpinState* StateOf(HWND spin) {
  return reinterpret_cast<SpinState*>(GetWindowLongPtrW(spin, GWLP_USERDATA));
}

bool ReadValue(const SpinState& state, int32_t& value) {
  wchar_t text[64];
  int length = GetWindowTextW(state.Edit, text, 64);
  if (length <= 0 || length >= 63) return false;
  return TryStrToInt(WideToHost(std::wstring_view(text, static_cast<size_t>(length))), value);
}

void ShowValue(const SpinState& state, int32_t value) {
  SetWindowTextW(state.Edit, std::to_wstring(value).c_str());
}

// The field's value is what it shows. A text that is an integer becomes the
// value; any other text (empty, "1O") gives way to the last valid value, which
// the field shows again. Texts typed on the way ("1" while "16" is emptied)
// never count: only what the field holds when it is left or confirmed.
int32_t Commit(SpinState& state) {
  int32_t value = 0;
  if (ReadValue(state, value)) {
    state.Value = value;
  }
  ShowValue(state, state.Value);
  return state.Value;
}

// One step of the arrows, held at the ends of the 32-bit range.
int32_t Stepped(int32_t value, int delta) {
  int64_t next = static_cast<int64_t>(value) + delta;
  if (next > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (next < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(next);
}

bool Create(HWND spin, SpinState& state) {
  RECT client;
  GetClientRect(spin, &client);
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(spin, GWLP_HINSTANCE));
  state.Edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                               client.right - kArrowsWidth, client.bottom, spin,
                               reinterpret_cast<HMENU>(kEditId), module, nullptr);
  state.Arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS,
                                 client.right - kArrowsWidth, 0, kArrowsWidth, client.bottom,
                                 spin, reinterpret_cast<HMENU>(kArrowsId), module, nullptr);
  if (!state.Edit || !state.Arrows) return false;
  SendMessageW(state.Arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(state.Edit), 0);
  SendMessageW(state.Arrows, UDM_SETRANGE32, static_cast<WPARAM>(-100), 100);
  ShowValue(state, state.Value);
  return true;
}

// The arrows step from the text shown when it is an integer, else from the last
// valid value.
int32_t ValueToStepFrom(const SpinState& state) {
  int32_t value = state.Value;
  ReadValue(state, value);
  return value;
}

LRESULT CALLBACK Procedure(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* state = new (std::nothrow) SpinState{};
    if (!state) return FALSE;
    SetWindowLongPtrW(spin, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcW(spin, message, wParam, lParam);
  }
  SpinState* state = StateOf(spin);
  if (!state) return DefWindowProcW(spin, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: return Create(spin, *state) ? 0 : -1;
    case WM_NCDESTROY:
      SetWindowLongPtrW(spin, GWLP_USERDATA, 0);
      delete state;
      break;
    // The control's text is its edit's, for those who read or set it.
    case WM_SETTEXT: {
      if (!state->Edit) return FALSE;
      LRESULT result = SendMessageW(state->Edit, message, wParam, lParam);
      ReadValue(*state, state->Value);  // a text set from outside is one left there
      return result;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return state->Edit ? SendMessageW(state->Edit, message, wParam, lParam) : 0;
    case WM_SETFONT:
      if (state->Edit) SendMessageW(state->Edit, message, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      if (state->Edit) SetFocus(state->Edit);
      return 0;
    case WM_ENABLE:
      if (state->Edit) EnableWindow(state->Edit, static_cast<BOOL>(wParam));
      if (state->Arrows) EnableWindow(state->Arrows, static_cast<BOOL>(wParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS) Commit(*state);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == kArrowsId && header->code == UDN_DELTAPOS) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        state->Value = Stepped(ValueToStepFrom(*state), change->iDelta);
        ShowValue(*state, state->Value);
        return 1;  // the arrows keep their own position; the edit holds the value
      }
      return 0;
    }
  }
  return DefWindowProcW(spin, message, wParam, lParam);
}

}  // namespace

void RegisterSpinEditClass() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  RegisterControlClass(kSpinEditClass, &Procedure);
}

int32_t SpinEditValue(HWND spinEdit) {
  SpinState* state = StateOf(spinEdit);
  return state ? Commit(*state) : 0;
}

void SetSpinEditValue(HWND spinEdit, int32_t value) {
  if (SpinState* state = StateOf(spinEdit)) {
    state->Value = value;
    ShowValue(*state, value);
  }
}

}  // namespace ostrel::dialogs
