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
struct FontSpec {
  const wchar_t* Face;
  int Height;
};

inline constexpr FontSpec kArial12{L"Arial", 12};
inline constexpr FontSpec kArial11{L"Arial", 11};  // explanations
inline constexpr FontSpec kSansSerif11{L"MS Sans Serif", 11};

struct ControlSpec {
  std::string_view Name;
  ControlKind Kind;
  int Left = 0;
  int Top = 0;
  int Width = 0;  // 0 with Height 0: the kind's own size
  int Height = 0;
  std::string_view Text = {};  // UTF-8
  bool Visible = true;
  const FontSpec* Font = nullptr;  // null: the form's font
};

struct FormSpec {
  std::string_view Name;  // the form's class, such as "TEditForm1"
  std::string_view Caption;
  int ClientWidth;
  int ClientHeight;
  FontSpec Font;
  // In reading order, which is the tab order; where two controls overlap, the
  // one listed first lies above.
  std::span<const ControlSpec> Controls;
};

// Shorthands for the tables of the forms.
constexpr ControlSpec Label(std::string_view name, int left, int top, std::string_view text) {
  return {name, ControlKind::kLabel, left, top, 0, 0, text};
}
constexpr ControlSpec Explanation(std::string_view name, int left, int top, int width,
                                  int height, std::string_view text) {
  return {name, ControlKind::kWrappedLabel, left, top, width, height, text, true, &kArial11};
}
constexpr ControlSpec Edit(std::string_view name, int left, int top, int width, int height,
                           std::string_view text = {}) {
  return {name, ControlKind::kEdit, left, top, width, height, text};
}
constexpr ControlSpec PictureButton(std::string_view name, int left, int top) {
  return {name, ControlKind::kPictureButton, left, top, 24, 24};
}
constexpr ControlSpec Image(std::string_view name, int left, int top, int width, int height,
                            std::string_view picture) {
  return {name, ControlKind::kImage, left, top, width, height, picture};
}
constexpr ControlSpec OkButton(int left, int top) {
  return {"OKBtn", ControlKind::kOkButton, left, top, 65, 25, "OK"};
}
constexpr ControlSpec CancelButton(int left, int top) {
  return {"CancelBtn", ControlKind::kCancelButton, left, top, 65, 25, "Отменить"};
}
constexpr ControlSpec Hidden(ControlSpec control) {
  control.Visible = false;
  return control;
}

}  // namespace ostrel::dialogs
