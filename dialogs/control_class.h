// Window classes of our own controls and the names that tests and the host
// simulator find controls by.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace ostrel::dialogs {

// Registers a window class of the module, once per process. A class left behind
// by an earlier load of the module (at the same address, with a procedure that
// is gone) is replaced.
void RegisterControlClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);

// The window property holding a control's component name ("Edit1", "OKBtn"):
// an atom of the process's atom table. Host tools read it with GetPropW and
// GetAtomNameW.
inline constexpr const wchar_t* kControlNameProperty = L"OstrelName";

void SetControlName(HWND window, std::string_view name);

// The window's text, whatever its length.
std::wstring WindowTextOf(HWND window);
// Removes the name and releases its atom; call before the window goes.
void ClearControlName(HWND window);

}  // namespace ostrel::dialogs
