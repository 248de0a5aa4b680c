/*
 * Loads the named bitmaps from this module's resources into UniqueBitmaps, which free them with
 * DeleteObject.
 */
#include "dialogs/pictures.h"

#include "platform/win32/module.h"

namespace ostrel::dialogs {

UniqueBitmap LoadPicture(const wchar_t* name) {
  return UniqueBitmap(static_cast<HBITMAP>(
      LoadImageW(platform::win32::ThisModule(), name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
}

// Each load is independent, so a missing resource leaves only its own member null.
ButtonPictures ButtonPictures::Load() {
  return {LoadPicture(kPictureButtonNormal), LoadPicture(kPictureButtonPressed),
          LoadPicture(kPictureButtonHovered), LoadPicture(kPictureButtonFocused)};
}

}  // namespace ostrel::dialogs
