// The few window message numbers and answers the engine handles itself through
// a control's WindowMessage (the Windows values).
#pragma once
#include <cstdint>

namespace ostrel::platform {

constexpr unsigned kWmGetDlgCode = 0x0087;
constexpr unsigned kWmCaptureChanged = 0x0215;  // lParam: the window that takes the mouse
constexpr unsigned kWmUser = 0x0400;
// An accessibility client asks for an object of the window; lParam names which.
constexpr unsigned kWmGetObject = 0x003D;
constexpr int32_t kObjIdClient = -4;  // the client area's object

// What WM_GETDLGCODE answers: the keys a control takes from the dialog manager.
constexpr intptr_t kDlgcWantArrows = 0x0001;
constexpr intptr_t kDlgcWantTab = 0x0002;
constexpr intptr_t kDlgcWantAllKeys = 0x0004;
constexpr intptr_t kDlgcWantChars = 0x0080;

}  // namespace ostrel::platform
