// The module (the plug-in, or a program that links the platform layer) that
// holds this code: its window classes and resources belong to it.
#pragma once
#include "platform/win32/windows_api.h"

namespace ostrel::platform::win32 {

HINSTANCE ThisModule();

}  // namespace ostrel::platform::win32
