// The editor's whole data as hex text, and the digit case of the hex pane.
#include <algorithm>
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

void TCustomHexEditor::WriteDataAsHexText(TStream& stream) {
  // Small enough for the text to stay in the caches until it is written.
  constexpr int32_t kPieceBytes = 256 * 1024;
  const int32_t size = DataSize();
  std::string text(static_cast<size_t>(std::min(size, kPieceBytes)) * 2, '\0');
  for (int32_t at = 0; at < size;) {
    const int32_t count = std::min(size - at, kPieceBytes);
    BytesToHexText(data_.Memory() + at, text.data(), static_cast<size_t>(count), SwapNibbles());
    stream.WriteBuffer(text.data(), int64_t{count} * 2);
    at += count;
  }
}

void TCustomHexEditor::SetDataAsHexText(std::string_view text) {
  if (InsertHexTextIntoEmptyData(text)) return;
  // At most one byte per two characters.
  struct Buffer {
    uint8_t* data;
    ~Buffer() { std::free(data); }
  } buffer{static_cast<uint8_t*>(std::malloc(text.size() / 2 + 1))};
  if (buffer.data == nullptr) throw EOutOfMemory("Out of memory");
  ReplaceDataByHexText(text.data(), buffer.data, text.size());
}

void TCustomHexEditor::SetDataAsHexText(std::string&& text) {
  // Released on return, also when the replacement raises.
  std::string own = std::move(text);
  if (InsertHexTextIntoEmptyData(own)) return;
  // The decoder writes each byte behind the characters it has read.
  auto* bytes = reinterpret_cast<uint8_t*>(own.data());
  ReplaceDataByHexText(own.data(), bytes, own.size());
}

bool TCustomHexEditor::InsertHexTextIntoEmptyData(std::string_view text) {
  // With data, or with the caret on any position but the first (where the
  // insertion raises its error), the write takes the general way.
  if (DataSize() > 0 || SelStart() != 0) return false;
  // At most one byte per two characters; what stays untouched of the block is
  // never faulted in, and a block much too large is cut back when it is sized.
  THexMemoryStream block;
  block.SetSize(static_cast<int64_t>(text.size() / 2));
  size_t written = 0;
  HexTextToBytes(text.data(), block.Memory(), text.size(), SwapNibbles(), written);
  block.SetSize(static_cast<int64_t>(written));
  const auto size = static_cast<int32_t>(written);
  // From here on the steps of InsertBuffer at position 0 of empty data, with the
  // block taken over where InsertBytes would copy it into a block of its own.
  if (size == 0) return true;
  if (!PrepareUndo(ukInsertBuffer, 0, size, 0, std::string())) return true;
  modifiedBytes_.Clear();
  data_.SwapMemory(block);
  InvalidateDataSize();
  RecalcGridSize();
  if (Enabled()) {
    SetSelection(0, 0, size - 1);
    MoveCaretToPosition(selLast_, InCharPane());
    SetSelection(0, 0, size - 1);
    Invalidate();
  }
  Changed();
  return true;
}

void TCustomHexEditor::ReplaceDataByHexText(const char* text, uint8_t* bytes, size_t count) {
  if (DataSize() > 0) {
    SetSelStart(0);
    SetSelEnd(DataSize() - 1);
  }
  size_t written = 0;
  HexTextToBytes(text, bytes, count, SwapNibbles(), written);
  ReplaceSelection(bytes, static_cast<int32_t>(written), std::string());
}

void TCustomHexEditor::SetHexLowerCase(bool value) {
  if (value == hexLowerCase_) return;
  hexLowerCase_ = value;
  std::memcpy(hexDigits_, value ? kLowerHexDigits : kUpperHexDigits, 16);
  Invalidate();
}

}  // namespace ostrel
