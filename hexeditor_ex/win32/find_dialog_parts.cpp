// Every control of the dialogs gets a window procedure in front of its own: Tab,
// Enter, Escape, arrows among option buttons and Alt with a letter go to the
// dialog manager from there. A host whose loop calls IsDialogMessage handles them
// before they reach the control; a plain loop delivers them to it, and the
// dialog still behaves as a dialog.
#include "hexeditor_ex/win32/find_dialog_parts.h"

#include <algorithm>
#include <vector>

#include "platform/win32/module.h"

namespace ostrel::win32 {

namespace {

constexpr const wchar_t* kNameProperty = L"OstrelName";
constexpr const wchar_t* kOwnProcedure = L"OstrelControlProc";

// Set while the dialog manager handles a message that a control passed to it: a
// message the manager sends on to the control then takes its ordinary way.
bool g_inDialogManager = false;

bool IsOptionButton(HWND control) {
  wchar_t name[16] = L"";
  GetClassNameW(control, name, 16);
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return lstrcmpiW(name, L"Button") == 0 && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

bool ForDialogManager(HWND control, UINT message, WPARAM key) {
  if (message == WM_SYSCHAR) return true;  // Alt and a letter: the mnemonics
  if (message != WM_KEYDOWN) return false;
  switch (key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: return true;
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: return IsOptionButton(control);
    default: return false;
  }
}

LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto own = reinterpret_cast<WNDPROC>(GetPropW(control, kOwnProcedure));
  if (!g_inDialogManager && ForDialogManager(control, message, wParam)) {
    MSG msg{control, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    g_inDialogManager = true;
    const BOOL handled = IsDialogMessageW(GetParent(control), &msg);
    g_inDialogManager = false;
    if (handled) return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_F3) {
    const bool up = GetKeyState(VK_SHIFT) < 0;
    SendMessageW(GetParent(control), WM_COMMAND, up ? kFindAgainUpId : kFindAgainDownId, 0);
    return 0;
  }
  // The characters a plain loop makes of those keys would only beep in a field.
  if (message == WM_CHAR && (wParam == L'\t' || wParam == L'\r' || wParam == L'\n' || wParam == 0x1B))
    return 0;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    RemovePropW(control, kOwnProcedure);
    ForgetName(control);
  }
  return CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(length > 0 ? length : 0));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::wstring WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

void NameWindow(HWND window, const char* name) {
  if (ATOM atom = AddAtomW(WideFromUtf8(name).c_str())) {
    if (!SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(atom))) DeleteAtom(atom);
  }
}

void ForgetName(HWND window) {
  if (auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, kNameProperty))))
    DeleteAtom(atom);
}

HWND MakeControl(HWND dialog, const ControlSpec& spec, HFONT font) {
  HWND control = CreateWindowExW(spec.ExStyle, spec.Class, WideFromUtf8(spec.Text).c_str(),
                                 WS_CHILD | WS_VISIBLE | spec.Style, spec.X, spec.Y, spec.Width,
                                 spec.Height, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.Id)),
                                 platform::win32::ThisModule(), nullptr);
  if (!control) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  NameWindow(control, spec.Name);
  SetPropW(control, kOwnProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc));
  return control;
}

HFONT MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

namespace {

// DLGTEMPLATE, then no menu, the dialog class, the caption; DWORD aligned.
std::vector<WORD> EmptyTemplate(const std::wstring& caption) {
  const size_t head = (sizeof(DLGTEMPLATE) + 1) / 2;
  std::vector<WORD> form(head + 2 + caption.size() + 2, 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(form.data());
  dialog->style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  std::copy(caption.begin(), caption.end(), reinterpret_cast<wchar_t*>(form.data() + head + 2));
  return form;
}

}  // namespace

HWND CreateModelessDialog(HWND owner, const std::wstring& caption, DLGPROC procedure, LPARAM param) {
  std::vector<WORD> form = EmptyTemplate(caption);
  return CreateDialogIndirectParamW(platform::win32::ThisModule(),
                                    reinterpret_cast<DLGTEMPLATE*>(form.data()), owner, procedure, param);
}

INT_PTR RunModalDialog(HWND owner, const std::wstring& caption, DLGPROC procedure, LPARAM param) {
  std::vector<WORD> form = EmptyTemplate(caption);
  return DialogBoxIndirectParamW(platform::win32::ThisModule(),
                                 reinterpret_cast<DLGTEMPLATE*>(form.data()), owner, procedure, param);
}

void PlaceDialog(HWND dialog, int clientWidth, int clientHeight, int x, int y) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ostrel::win32
