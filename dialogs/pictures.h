// The pictures of the forms, bitmaps in the module's resources, and the module
// instance that owns them and the window classes of our own controls.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

namespace ostrel::dialogs {

// Resource names of the pictures (resources/ostrel.rc).
inline constexpr const wchar_t* kPictureButtonNormal = L"PICTUREBUTTON_NORMAL";
inline constexpr const wchar_t* kPictureButtonPressed = L"PICTUREBUTTON_PRESSED";
inline constexpr const wchar_t* kPictureButtonHovered = L"PICTUREBUTTON_HOVERED";
inline constexpr const wchar_t* kPictureButtonFocused = L"PICTUREBUTTON_FOCUSED";
inline constexpr const wchar_t* kExplanationPicture = L"EXPLANATION";
inline constexpr const wchar_t* kAboutPicture = L"ABOUT";

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

// The picture, or null when the module has none of that name.
UniqueBitmap LoadPicture(const wchar_t* name);

// The four pictures of a picture button, shared by all buttons of a form.
struct ButtonPictures {
  UniqueBitmap Normal, Pressed, Hovered, Focused;
  static ButtonPictures Load();
};

}  // namespace ostrel::dialogs
