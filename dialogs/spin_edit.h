// An integer spin edit: an edit with up and down arrows beside it, in one
// control window of the given size. Arrows, the Up and Down keys and typing
// change its value; a text that is no integer leaves the last valid value.
#pragma once
#include <windows.h>

#include <cstdint>

namespace ostrel::dialogs {

inline constexpr const wchar_t* kSpinEditClass = L"OstrelSpinEdit";

void RegisterSpinEditClass();

// The value: the edit's text read as integer text, or else the last value it
// held. Its window text is the edit's text.
int32_t SpinEditValue(HWND spinEdit);
void SetSpinEditValue(HWND spinEdit, int32_t value);

}  // namespace ostrel::dialogs
