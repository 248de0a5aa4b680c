// A push button drawn from pictures: one for its normal state, and one each
// for pressed, hovered (the pointer over it) and focused. It takes the keyboard
// focus, clicks on Space, and tells its parent WM_COMMAND/BN_CLICKED as a
// standard button does; its window text names it for screen readers.
#pragma once
#include <windows.h>

#include "dialogs/pictures.h"

namespace ostrel::dialogs {

inline constexpr const wchar_t* kPictureButtonClass = L"OstrelPictureButton";

// Registers the window class (once). Create the button with a pointer to its
// ButtonPictures as the creation parameter; they must outlive the button.
void RegisterPictureButtonClass();

enum class PictureButtonState { kNormal, kPressed, kHovered, kFocused };

// The picture the button shows now.
PictureButtonState CurrentPicture(HWND button);

}  // namespace ostrel::dialogs
