// An integer spin edit: an edit with up and down arrows beside it, in one
// control window of the given size. Arrows, the Up and Down keys and typing
// change its value. The value is always the one shown: when the field is left
// or its value is read (on OK), a text that is no integer gives way to the last
// valid value, which the field then shows again.
#pragma once
#include <windows.h>

#include <cstdint>

namespace ostrel::dialogs {

inline constexpr const wchar_t* kSpinEditClass = L"OstrelSpinEdit";

void RegisterSpinEditClass();

// The value: the edit's text read as integer text, or else the last valid
// value, which the edit then shows. Its window text is the edit's text.
int32_t SpinEditValue(HWND spinEdit);
void SetSpinEditValue(HWND spinEdit, int32_t value);

}  // namespace ostrel::dialogs
