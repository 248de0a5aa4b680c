// Typing (WM_CHAR): a character goes into the pane the caret is in, as a
// translated byte in the character pane or as one hex digit in the hex pane; in
// insert mode it makes a new byte, in overwrite mode it changes the byte under
// the caret. The caret then moves on as Right would move it.
#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

namespace {
// The value of a hex digit in either case, -1 for any other character.
int HexDigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void TCustomHexEditor::KeyPress(char& key) {
  TCustomGrid::KeyPress(key);  // OnKeyPress may change the character
  uint8_t c = static_cast<uint8_t>(key);
  if (readOnlyView_ || c < 32) return;
  int32_t p = PositionAtCell(Col(), Row());
  if (p >= DataSize() && !InsertMode()) return;
  if (inCharPane_) {
    uint8_t byte = 0;
    if (TypedCharToByte(c, byte) != TTypedChar::Accepted) {
      if (OnInvalidKey) OnInvalidKey(this);
      return;
    }
    TypeIntoCharPane(byte, p);
  } else {
    if (HexDigitValue(c) < 0) {
      if (OnInvalidKey) OnInvalidKey(this);
      return;
    }
    TypeIntoHexPane(c, p);
  }
  // The caret moves on as a plain Right, also while Shift is held for the
  // character (an upper-case hex digit): a Shift pressed before the character
  // extends no selection over the byte just typed, which the next one would
  // replace.
  extendingSelection_ = false;
  HandleKey(0, platform::VK_Right);
}

void TCustomHexEditor::TypeIntoCharPane(uint8_t byte, int32_t p) {
  if (!InsertMode()) ResetSelection(true);
  int32_t size = DataSize();
  uint8_t old = (size == 0 || p == size) ? 0 : Data(p);
  if (!InsertMode()) {
    ChangeByte(old, byte, std::string(), Row(), p);
    return;
  }
  if (selAnchor_ != -1) {
    ReplaceSelection(&byte, 1);
    return;
  }
  if (p == size) AppendBuffer(&byte, 1);
  else InsertBuffer(&byte, 1, p);
  extendingSelection_ = false;
}

void TCustomHexEditor::TypeIntoHexPane(uint8_t c, int32_t p) {
  const uint8_t digit = static_cast<uint8_t>(HexDigitValue(c));
  if (!InsertMode()) ResetSelection(true);
  const int32_t first = CellAtPosition(p, false).X;  // the byte's first nibble column
  const int32_t size = DataSize();
  const uint8_t old = p < size ? Data(p) : 0;
  if (InsertMode() && (Col() == first || selAnchor_ != -1)) {
    // A new byte, with the digit in the nibble the first column shows.
    uint8_t byte = static_cast<uint8_t>(swapNibbles_ ? digit : digit << 4);
    if (size == 0) {
      AppendBuffer(&byte, 1);
    } else if (selAnchor_ == -1) {
      InsertBuffer(&byte, 1, p);
    } else {
      ReplaceSelection(&byte, 1);
      return;
    }
    extendingSelection_ = false;
    return;
  }
  bool highNibble = Col() - swapNibbles_ == first;
  uint8_t value = highNibble ? static_cast<uint8_t>((old & 0x0F) | (digit << 4))
                             : static_cast<uint8_t>((old & 0xF0) | digit);
  ChangeByte(old, value, std::string(), Row(), p);
}

}  // namespace ostrel
