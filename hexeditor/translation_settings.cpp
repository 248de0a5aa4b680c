// The editor's character translation settings and typing a character into a byte.
#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

void TCustomHexEditor::SetTranslation(THexTranslationKind value) {
  if (value == translation_) return;
  translation_ = value;
  Invalidate();
}

void TCustomHexEditor::SetMaskChar(uint8_t value) {
  if (value == maskChar_) return;
  maskChar_ = value;
  Invalidate();
}

uint8_t TCustomHexEditor::ByteToChar(uint8_t b) const {
  return ::ostrel::ByteToChar(translation_, b, maskChar_, platform::System());
}

uint8_t TCustomHexEditor::CharToByte(uint8_t c) const {
  return ::ostrel::CharToByte(translation_, c, platform::System());
}

namespace {
bool IsKeypadDigit(int key) { return key >= platform::VK_Numpad0 && key <= platform::VK_Numpad9; }
}  // namespace

void TCustomHexEditor::NoteKeyPressed(int virtualKey, TShiftState shift) {
  oemCodePending_ = false;
  if ((shift & ssAlt) && IsKeypadDigit(virtualKey)) {
    if (keypadDigits_ == 0) keypadLeadingZero_ = virtualKey == platform::VK_Numpad0;
    ++keypadDigits_;
  } else if (virtualKey != platform::VK_Menu) {  // Alt repeats while it is held
    keypadDigits_ = 0;
  }
}

void TCustomHexEditor::NoteKeyReleased(int virtualKey) {
  if (virtualKey == platform::VK_Menu) {
    oemCodePending_ = keypadDigits_ > 0 && !keypadLeadingZero_;
    keypadDigits_ = 0;
  } else if (!IsKeypadDigit(virtualKey)) {
    oemCodePending_ = false;
  }
}

TTypedChar TCustomHexEditor::TypedCharToByte(uint8_t c, uint8_t& byte) {
  if (c < 0x20 || readOnlyView_) return TTypedChar::Ignored;
  if (oemCodePending_) {
    // Alt and the numeric keypad give a character of the OEM set, whatever the
    // translation, and it may be a control character.
    byte = platform::System().AnsiToOem(c);
  } else {
    byte = CharToByte(c);
    if (byte < 0x20) return TTypedChar::Rejected;
  }
  oemCodePending_ = false;
  return TTypedChar::Accepted;
}

}  // namespace ostrel
