// Bitmap resources of the module: the packed device-independent bitmap that the
// resource holds, read without a device context.
#include "platform/resources.h"

#include "platform/bitmap_file.h"
#include "platform/win32/module.h"

namespace ostrel::platform {

PixelImage LoadBitmapResource(const char* name) {
  HINSTANCE module = win32::ThisModule();
  HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return DecodeBitmap(static_cast<const uint8_t*>(bytes), SizeofResource(module, found));
}

}  // namespace ostrel::platform
