// Windows for the Wine tests to put controls in.
#pragma once
#include "platform/win32/windows_api.h"

namespace ostrel::testing {

// A window class with a white background and no behaviour of its own.
inline const char* PlainWindowClass() {
  static const char* const name = [] {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = "OstrelTestPlainWindow";
    RegisterClassA(&cls);
    return cls.lpszClassName;
  }();
  return name;
}

// A new shown top-level window of the plain class. Tests make one per program
// and keep it: destroying a shown window under Wine without a window manager
// waits for X.
inline HWND MakeShownTopWindow(const char* title, int width, int height) {
  return CreateWindowExA(0, PlainWindowClass(), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Handles every message waiting for this thread.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace ostrel::testing
