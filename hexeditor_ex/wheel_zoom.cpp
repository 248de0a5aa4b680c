// Zoom on the mouse wheel: Ctrl changes the bytes per row (1 to 256), Alt the font
// size (never below 2 points). The modifiers are compared exactly, so a held
// button or another key makes the notch an ordinary one, which moves the caret.
#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

namespace {
constexpr int32_t kMinBytesPerRow = 1;
constexpr int32_t kMaxBytesPerRow = 256;
constexpr int kSmallestFontToShrink = 3;  // points
}  // namespace

bool THexEditorEx::ZoomNotch(TShiftState shift, bool up) {
  if (!zoomOnWheel_) return false;
  if (shift == ssCtrl) {
    int32_t bytes = BytesPerRow();
    if (up ? bytes >= kMaxBytesPerRow : bytes <= kMinBytesPerRow) return false;
    SetBytesPerRow(up ? bytes + 1 : bytes - 1);
    Invalidate();
    return true;
  }
  if (shift == ssAlt) {
    int size = Font().Size();
    if (!up && size < kSmallestFontToShrink) return false;
    Font().SetSize(up ? size + 1 : size - 1);
    return true;
  }
  return false;
}

bool THexEditorEx::DoMouseWheelDown(TShiftState shift, platform::Point mousePos) {
  return ZoomNotch(shift, false) || TCustomHexEditor::DoMouseWheelDown(shift, mousePos);
}

bool THexEditorEx::DoMouseWheelUp(TShiftState shift, platform::Point mousePos) {
  return ZoomNotch(shift, true) || TCustomHexEditor::DoMouseWheelUp(shift, mousePos);
}

}  // namespace ostrel
