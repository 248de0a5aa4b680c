// What a form is made of, as tables: its caption, client size and font, and
// its named controls with their kinds, places, texts and design visibility.
#pragma once
#include <span>
#include <string_view>

namespace ostrel::dialogs {

enum class ControlKind {
  kLabel,          // one line; takes the size of its text
  kWrappedLabel,   // the given size; the text wraps at word ends
  kEdit,
  kImage,          // Text names the picture
  kPictureButton,  // 24 by 24 unless sized
  kSpinEdit,       // Text holds the design value
  kColorBox,
  kOkButton,       // the default button: Enter; closes with IDOK
  kCancelButton,   // Escape; closes with IDCANCEL
  kListBox,
};

// A font by face and character height in pixels.
struct FormFont {
  const wchar_t* Face;
  int Height;
};

inline constexpr FormFont kArial12{L"Arial", 12};
inline constexpr FormFont kArial11{L"Arial", 11};  // explanations
inline constexpr FormFont kSansSerif11{L"MS Sans Serif", 11};

// In the table, a field (edit, spin edit, colour box, list) is named for screen
// readers by the nearest label listed before it that is shown.
struct ControlDesign {
  std::string_view Name;
  ControlKind Kind;
  int Left = 0;
  int Top = 0;
  int Width = 0;  // 0 with Height 0: the kind's own size
  int Height = 0;
  std::string_view Text = {};  // UTF-8
  bool Visible = true;
  const FormFont* Font = nullptr;  // null: the form's font
  // What a screen reader calls the control (UTF-8) where neither its own text
  // nor a label before it says it: pictures, the About box's list.
  std::string_view AccessibleName = {};
};

struct FormDesign {
  std::string_view Name;  // the form's class, such as "TEditForm1"
  std::string_view Caption;
  int ClientWidth;
  int ClientHeight;
  FormFont Font;
  // In reading order, which is the tab order; where two controls overlap, the
  // one listed first lies above.
  std::span<const ControlDesign> Controls;
};

// Shorthands for the tables of the forms.
constexpr ControlDesign Label(std::string_view name, int left, int top, std::string_view text) {
  return {name, ControlKind::kLabel, left, top, 0, 0, text};
}
constexpr ControlDesign Explanation(std::string_view name, int left, int top, int width,
                                  int height, std::string_view text) {
  return {name, ControlKind::kWrappedLabel, left, top, width, height, text, true, &kArial11};
}
constexpr ControlDesign Edit(std::string_view name, int left, int top, int width, int height,
                           std::string_view text = {}) {
  return {name, ControlKind::kEdit, left, top, width, height, text};
}
constexpr ControlDesign PictureButton(std::string_view name, int left, int top) {
  return {name, ControlKind::kPictureButton, left, top, 24, 24};
}
constexpr ControlDesign Image(std::string_view name, int left, int top, int width, int height,
                            std::string_view picture, std::string_view accessibleName) {
  return {name, ControlKind::kImage, left, top, width, height, picture, true, nullptr, accessibleName};
}
constexpr ControlDesign OkButton(int left, int top) {
  return {"OKBtn", ControlKind::kOkButton, left, top, 65, 25, "OK"};
}
constexpr ControlDesign CancelButton(int left, int top) {
  return {"CancelBtn", ControlKind::kCancelButton, left, top, 65, 25, "Отменить"};
}
constexpr ControlDesign Hidden(ControlDesign control) {
  control.Visible = false;
  return control;
}

}  // namespace ostrel::dialogs
