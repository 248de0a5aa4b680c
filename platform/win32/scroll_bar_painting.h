// A window's scroll bars drawn into any device context, for pictures of the window
// (WM_PRINT cannot be relied on for them: Wine ignores its non-client part).
#pragma once
#include "platform/win32/windows_api.h"

namespace ostrel::platform::win32 {

// Draws the visible scroll bars of `window` (and the size box between two) into
// `dc`, whose origin stands for the window's top-left corner. Themed as the
// system draws them when the window has a visual style, else in the classic look.
void PaintScrollBars(HWND window, HDC dc);

}  // namespace ostrel::platform::win32
