/*
 * Registers this module's control classes, reads a window's text of any length, and ties a
 * control's component name to its window as an atom in a window property. SetControlName and
 * ClearControlName pair up so that each atom added is deleted once.
 */
#include "dialogs/control_class.h"

#include "dialogs/wide_text.h"
#include "platform/win32/module.h"

namespace ostrel::dialogs {

void RegisterControlClass(const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.style = style;
  cls.lpfnWndProc = procedure;
  cls.hInstance = platform::win32::ThisModule();
  cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  cls.lpszClassName = name;
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class with the same procedure is already registered and is kept; one with any other
  // procedure is unregistered and registered again.
  if (GetClassInfoExW(cls.hInstance, name, &existing)) {
    if (existing.lpfnWndProc == procedure) return;
    UnregisterClassW(name, cls.hInstance);
  }
  RegisterClassExW(&cls);
}

void SetControlName(HWND window, std::string_view name) {
  ATOM atom = AddAtomW(Widen(name).c_str());
  // If the property cannot be set, the atom is released at once, so none is left behind.
  if (atom && !SetPropW(window, kControlNameProperty, reinterpret_cast<HANDLE>(atom)))
    DeleteAtom(atom);
}

std::wstring WindowTextOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // Trimmed to the count GetWindowTextW actually copied, which may be less than the length it
  // reported.
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

void ClearControlName(HWND window) {
  // The property holds the atom itself, not a handle; a missing property yields 0, and nothing is
  // deleted.
  auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, kControlNameProperty)));
  if (atom) DeleteAtom(atom);
}

}  // namespace ostrel::dialogs
