// The module's own resources.
#pragma once
#include "platform/types.h"

namespace ostrel::platform {

// The picture of the bitmap resource `name` of the module that holds this code
// (in the native build, of the pictures compiled in); empty when there is none.
PixelImage LoadBitmapResource(const char* name);

}  // namespace ostrel::platform
