#include "dialogs/pictures.h"

namespace ostrel::dialogs {

HINSTANCE ModuleInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
  return module;
}

UniqueBitmap LoadPicture(const wchar_t* name) {
  return UniqueBitmap(static_cast<HBITMAP>(
      LoadImageW(ModuleInstance(), name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
}

ButtonPictures ButtonPictures::Load() {
  return {LoadPicture(kPictureButtonNormal), LoadPicture(kPictureButtonPressed),
          LoadPicture(kPictureButtonHovered), LoadPicture(kPictureButtonFocused)};
}

}  // namespace ostrel::dialogs
