// A colour box with the custom-colour entry only: a drop-down list holding
// "Custom..." and the selected colour, shown as a swatch and its colour text.
// Choosing "Custom..." opens the system colour dialog; a confirmed colour
// becomes the selected one. Its window text is the colour text of the selected
// colour, and setting the text to a colour text selects that colour.
#pragma once
#include <windows.h>

#include <cstdint>

namespace ostrel::dialogs {

inline constexpr const wchar_t* kColorBoxClass = L"OstrelColorBox";
inline constexpr const wchar_t* kCustomColorEntry = L"Custom...";

void RegisterColorBoxClass();

// The selected colour as a 32-bit colour value (0x00BBGGRR, or a system colour);
// black until another is chosen.
uint32_t ColorBoxSelected(HWND colorBox);
void SetColorBoxSelected(HWND colorBox, uint32_t color);

}  // namespace ostrel::dialogs
