// The editor's whole data as hex text, and the digit case of the hex pane.
#include <cstdlib>
#include <cstring>

#include "hexeditor/custom_hex_editor.h"
#include "hexeditor/hex_codec.h"
#include "vcl/exceptions.h"

namespace ostrel {

std::string TCustomHexEditor::DataAsHexText() {
  int32_t size = DataSize();
  if (size == 0) return std::string();
  std::string text(static_cast<size_t>(size) * 2, '\0');
  // The codec's closing zero lands on the string's own terminator.
  BytesToHexText(data_.Memory(), text.data(), static_cast<size_t>(size), SwapNibbles());
  return text;
}

void TCustomHexEditor::SetDataAsHexText(std::string_view text) {
  if (DataSize() > 0) {
    SetSelStart(0);
    SetSelEnd(DataSize() - 1);
  }
  // At most one byte per two characters.
  struct Buffer {
    uint8_t* data;
    ~Buffer() { std::free(data); }
  } buffer{static_cast<uint8_t*>(std::malloc(text.size() / 2 + 1))};
  if (buffer.data == nullptr) throw EOutOfMemory("Out of memory");
  size_t written = 0;
  HexTextToBytes(text.data(), buffer.data, text.size(), SwapNibbles(), written);
  ReplaceSelection(buffer.data, static_cast<int32_t>(written), std::string());
}

void TCustomHexEditor::SetHexLowerCase(bool value) {
  if (value == hexLowerCase_) return;
  hexLowerCase_ = value;
  std::memcpy(hexDigits_, value ? kLowerHexDigits : kUpperHexDigits, 16);
  Invalidate();
}

}  // namespace ostrel
