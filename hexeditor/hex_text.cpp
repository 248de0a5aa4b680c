// The editor's whole data as hex text, and the digit case of the hex pane.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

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

namespace {

// At most one byte per two characters. The part of the block the text does not
// fill is never touched, and the block is cut back to what was written.
void ReserveForText(THexMemoryStream& block, int64_t characters) {
  if (characters / 2 > std::numeric_limits<int32_t>::max()) {
    throw EStreamError(msg::kOutOfMemoryExpanding);
  }
  block.SetSize(characters / 2);
}

}  // namespace

void TCustomHexEditor::SetDataAsHexText(std::string_view text) {
  THexMemoryStream block;
  ReserveForText(block, static_cast<int64_t>(text.size()));
  size_t written = 0;
  HexTextToBytes(text.data(), block.Memory(), text.size(), SwapNibbles(), written);
  block.SetSize(static_cast<int64_t>(written));
  ReplaceDataByBytes(block);
}

void TCustomHexEditor::SetDataAsHexText(TStream& stream) {
  // Small enough to stay in the caches between reading and decoding.
  constexpr int64_t kPiece = 1 << 20;
  int64_t remaining = std::max<int64_t>(0, stream.Size() - stream.Position());
  THexMemoryStream block;
  ReserveForText(block, remaining);
  std::string piece(static_cast<size_t>(std::min(remaining, kPiece)), '\0');
  size_t total = 0;
  int pending = -1;  // a digit whose partner starts the next piece
  while (remaining > 0) {
    const int64_t got = stream.Read(piece.data(), std::min(remaining, kPiece));
    if (got <= 0) break;
    size_t written = 0;
    HexTextToBytes(piece.data(), block.Memory() + total, static_cast<size_t>(got), SwapNibbles(),
                   pending, written);
    total += written;
    remaining -= got;
  }
  block.SetSize(static_cast<int64_t>(total));
  ReplaceDataByBytes(block);
}

void TCustomHexEditor::ReplaceDataByBytes(THexMemoryStream& block) {
  const auto size = static_cast<int32_t>(block.CurrentSize());
  if (DataSize() > 0) {
    SetSelStart(0);
    SetSelEnd(DataSize() - 1);
  } else if (selAnchor_ == -1 && SelStart() == 0) {
    // Into empty data the replacement is an insertion at the caret; the block
    // becomes the data without a copy.
    InsertWith(size, 0, std::string(), [&] { AdoptBytes(block); });
    return;
  }
  ReplaceSelection(block.Memory(), size, std::string());
}

void TCustomHexEditor::SetHexLowerCase(bool value) {
  if (value == hexLowerCase_) return;
  hexLowerCase_ = value;
  std::memcpy(hexDigits_, value ? kLowerHexDigits : kUpperHexDigits, 16);
  Invalidate();
}

}  // namespace ostrel
