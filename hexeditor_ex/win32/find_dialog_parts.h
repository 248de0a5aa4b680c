// What the Find and Go to dialogs share: dialogs built in code from an empty
// template, their controls with names that tools find them by, wide text, and
// the keys a dialog handles itself, since the host's message loop may not pass
// its messages through the dialog manager.
#pragma once
#include <string>
#include <string_view>

#include "platform/win32/windows_api.h"

namespace ostrel::win32 {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
std::wstring WindowTextOf(HWND window);

// One control of a dialog. Labels come before the field they name, so that the
// field's accessible name is the label's text.
struct ControlSpec {
  const char* Name;  // the component name ("FindEdit"), kept in the window property "OstrelName"
  const wchar_t* Class;
  const char* Text;  // UTF-8
  DWORD Style;
  DWORD ExStyle;
  int Id;
  int X, Y, Width, Height;
};

// F3 and Shift+F3 in any control: the dialog gets WM_COMMAND with this identifier.
inline constexpr int kFindAgainDownId = 0x7F03;
inline constexpr int kFindAgainUpId = 0x7F04;

// Creates the control as a child of `dialog` with the dialog's font, its name,
// and the key handling of a dialog.
HWND MakeControl(HWND dialog, const ControlSpec& spec, HFONT font);

// The component name of a dialog window itself; ForgetName before it goes.
void NameWindow(HWND window, const char* name);
void ForgetName(HWND window);

// The system's message font; the caller deletes it.
HFONT MessageFont();

// A dialog from an empty template, a frame with `caption` whose procedure makes
// and places the controls on WM_INITDIALOG: modeless (the new window, null on
// failure) or modal (the dialog's result).
HWND CreateModelessDialog(HWND owner, const std::wstring& caption, DLGPROC procedure, LPARAM param);
INT_PTR RunModalDialog(HWND owner, const std::wstring& caption, DLGPROC procedure, LPARAM param);

// Sizes the dialog's client area and puts the window at (x, y) on the screen,
// kept on the screen's work area.
void PlaceDialog(HWND dialog, int clientWidth, int clientHeight, int x, int y);

}  // namespace ostrel::win32
