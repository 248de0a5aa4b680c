// Accessible names and roles for controls whose standard accessible object
// (the one the system makes for any window, which screen readers read) cannot
// know them: a field named by the label beside it, a control class of our own
// that is a push button, a spin button or a combo box to the person using it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace ostrel::platform::win32 {

struct AccessibleNaming {
  std::function<std::wstring()> Name;         // null: the standard object's name
  std::function<std::wstring()> Description;  // null: the standard object's
  LONG Role = 0;                              // 0: the standard object's role
  std::wstring DefaultActionName;             // with DefaultAction: what it does
  std::function<void()> DefaultAction;
};

// From now on the control answers WM_GETOBJECT for its client area with the
// standard object, its name, description, role and default action taken from
// `naming`; everything else (value, state, place, children) stays the standard
// object's. The functions must not refer to anything that may go before the
// control's window does. Answers false when the control could not be watched.
// Where COM is not set up in the control's thread, the control answers as before.
bool SetAccessibleNaming(HWND control, AccessibleNaming naming);

}  // namespace ostrel::platform::win32
