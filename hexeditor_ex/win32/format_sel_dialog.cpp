// The format dialog: an empty dialog template made in memory, its controls
// created and laid out in pixels when it opens, as the component library's form
// lays them out.
#include "hexeditor_ex/win32/format_sel_dialog.h"

#include <oleacc.h>

#include <string>

#include "platform/win32/accessible_naming.h"

namespace ostrel::win32 {

namespace {

// The list box has no label control, so this string is given to it as its accessible name.
constexpr const wchar_t* kFormatListName = L"Data Format";

// Lives on Execute's stack for the whole modal loop and reaches the procedure through DWLP_USER;
// it carries the inputs in, chosen and hexText back out, and the font that WM_DESTROY deletes.
struct DialogState {
  const TClipFormats* candidates;
  TClipFormat preselected;
  bool hexText;
  TClipFormat chosen = 0;
  HFONT font = nullptr;
};

// Converts through the ANSI code page; each byte gives at most one wide character, so text.size()
// is enough room, and the buffer is cut to the count returned, which is empty on failure.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                   wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(length > 0 ? length : 0));
  return wide;
}

// Only formats above cfLocale ask the system for a registered name; for the rest the buffer stays
// zeroed.
std::wstring DisplayName(TClipFormat format) {
  char registered[256] = {};
  if (format > cfLocale) GetClipboardFormatNameA(format, registered, sizeof registered);
  return Wide(FormatDisplayName(format, registered));
}

// Creates a visible child with the given identifier in this module and gives it the dialog's font.
HWND Child(HWND dialog, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
           int id, int x, int y, int width, int height, HFONT font) {
  HWND child = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                               height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// The list has no label to be named by: it gets its name here. Every control
// says what it is, which the system's standard object does not know under Wine.
void NameForScreenReaders(HWND list, HWND hexText, HWND ok, HWND cancel) {
  using platform::win32::AccessibleNaming;
  // Only the list gets a name here; the check box and the two buttons get a role only.
  AccessibleNaming listNaming;
  listNaming.Name = [] { return std::wstring(kFormatListName); };
  listNaming.Role = ROLE_SYSTEM_LIST;
  platform::win32::SetAccessibleNaming(list, std::move(listNaming));
  auto roleOnly = [](LONG role) {
    AccessibleNaming naming;
    naming.Role = role;
    return naming;
  };
  platform::win32::SetAccessibleNaming(hexText, roleOnly(ROLE_SYSTEM_CHECKBUTTON));
  platform::win32::SetAccessibleNaming(ok, roleOnly(ROLE_SYSTEM_PUSHBUTTON));
  platform::win32::SetAccessibleNaming(cancel, roleOnly(ROLE_SYSTEM_PUSHBUTTON));
}

// The box counts only for the two text formats.
void UpdateHexTextBox(HWND dialog) {
  // With nothing selected, format 0 disables the box.
  HWND list = GetDlgItem(dialog, TFormatSelDialog::kListId);
  LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  TClipFormat format =
      selected == LB_ERR ? 0 : static_cast<TClipFormat>(SendMessageW(list, LB_GETITEMDATA, selected, 0));
  EnableWindow(GetDlgItem(dialog, TFormatSelDialog::kHexTextId),
               format == cfText || format == cfOemText);
}

// A quarter of the screen each way, centred: 1920 × 1080 gives 480 × 270 at (720, 405). The
// controls are then laid out from the client size this leaves.
void Layout(HWND dialog, DialogState& state) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int width = screenWidth / 4, height = screenHeight / 4;
  SetWindowPos(dialog, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width,
               height, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int clientWidth = client.right, clientHeight = client.bottom;

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // Kept in the state so that WM_DESTROY can delete it.
  state.font = CreateFontIndirectW(&metrics.lfMessageFont);

  constexpr int kButton = TFormatSelDialog::kButtonHeight;
  constexpr int kCheck = TFormatSelDialog::kCheckBoxHeight;
  // Each button is half the window width less 32, e.g. 480 gives 208; OK sits 16 from the left
  // edge and Cancel 16 from the right.
  const int buttonWidth = width / 2 - 32;
  // Laid out from the bottom: buttons 8 above the client bottom, the check box 8 above the
  // buttons, and the list fills the top, shortened by both heights and 24 of spacing.
  const int buttonTop = clientHeight - kButton - 8;
  const int checkTop = buttonTop - kCheck - 8;
  HWND list = Child(dialog, L"LISTBOX", L"",
                    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE,
                    TFormatSelDialog::kListId, 0, 0, clientWidth,
                    clientHeight - kButton - kCheck - 24, state.font);
  HWND hexText = Child(dialog, L"BUTTON", L"Hex Text", WS_TABSTOP | BS_AUTOCHECKBOX | WS_DISABLED,
                       0, TFormatSelDialog::kHexTextId, 16, checkTop, clientWidth - 16, kCheck,
                       state.font);
  // OK starts disabled and is enabled by the first item added, so an empty candidate list leaves
  // only Cancel.
  HWND ok = Child(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON | WS_DISABLED, 0, IDOK,
                  16, buttonTop, buttonWidth, kButton, state.font);
  Child(dialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL,
        clientWidth - buttonWidth - 16, buttonTop, buttonWidth, kButton, state.font);
  SendMessageW(hexText, BM_SETCHECK, state.hexText ? BST_CHECKED : BST_UNCHECKED, 0);
  NameForScreenReaders(list, hexText, ok, GetDlgItem(dialog, IDCANCEL));

  LRESULT preselect = 0;
  for (TClipFormat format : *state.candidates) {
    LRESULT item = SendMessageW(list, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(DisplayName(format).c_str()));
    // A negative answer (LB_ERR, LB_ERRSPACE) means the string was not added; that format is
    // skipped.
    if (item < 0) continue;
    // The format is stored as item data, so a selection maps back to its format whatever position
    // the item took.
    SendMessageW(list, LB_SETITEMDATA, item, format);
    // When the preselected format is not among the candidates, preselect stays 0 and the first
    // item is selected.
    if (format == state.preselected) preselect = item;
    EnableWindow(ok, TRUE);  // from the first item on
  }
  SendMessageW(list, LB_SETCURSEL, preselect, 0);
  UpdateHexTextBox(dialog);
  SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
  SetFocus(list);
}

// Ends with 1 only when an item is selected, writing its format and the box's state into the
// state; with no selection it ends with 0, as Cancel does.
void CloseWithOk(HWND dialog, DialogState& state) {
  HWND list = GetDlgItem(dialog, TFormatSelDialog::kListId);
  LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) {
    EndDialog(dialog, 0);
    return;
  }
  state.chosen = static_cast<TClipFormat>(SendMessageW(list, LB_GETITEMDATA, selected, 0));
  state.hexText = IsDlgButtonChecked(dialog, TFormatSelDialog::kHexTextId) == BST_CHECKED;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it, which is why WM_COMMAND and WM_DESTROY check it.
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      Layout(dialog, *reinterpret_cast<DialogState*>(lParam));
      return FALSE;  // the focus is on the list already
    case WM_COMMAND:
      if (!state) return FALSE;
      if (LOWORD(wParam) == TFormatSelDialog::kListId) {
        if (HIWORD(wParam) == LBN_SELCHANGE) UpdateHexTextBox(dialog);
        // A double-click on an item acts as OK.
        if (HIWORD(wParam) == LBN_DBLCLK) CloseWithOk(dialog, *state);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) CloseWithOk(dialog, *state);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      if (state && state->font) DeleteObject(state->font);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// Returns true only when the dialog ended through OK with a selection; otherwise hexText and
// chosen keep their values.
bool TFormatSelDialog::Execute(HWND owner, const TClipFormats& candidates,
                               TClipFormat preselected, bool& hexText, TClipFormat& chosen) {
  // An empty template: a dialog frame with its caption, no menu, the dialog class.
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    WORD menu, windowClass;
    wchar_t caption[sizeof kFormatSelCaption / sizeof(wchar_t)];
  } form{};
  form.dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  std::copy(std::begin(kFormatSelCaption), std::end(kFormatSelCaption), form.caption);

  DialogState state{&candidates, preselected, hexText};
  // The owner's top-level window, or the active window when there is no owner.
  HWND parent = owner ? GetAncestor(owner, GA_ROOT) : GetActiveWindow();
  INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &form.dialog, parent,
                                           DialogProc, reinterpret_cast<LPARAM>(&state));
  // Cancel ends with 0 and a failing dialog call returns -1; both give false.
  if (answer != 1) return false;
  chosen = state.chosen;
  hexText = state.hexText;
  return true;
}

}  // namespace ostrel::win32
