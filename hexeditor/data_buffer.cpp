// The data buffer: the cached size, byte access, the modified-byte flags, insert and
// overwrite mode with their guards, the primitives that move bytes without undo,
// the PrepareUndo gate and NewFile.
#include <cstring>
#include <limits>

#include "hexeditor/custom_hex_editor.h"
#include "platform/file_system.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {
constexpr int64_t kMaxDataSize = std::numeric_limits<int32_t>::max();
}

int32_t TCustomHexEditor::DataSize() const {
  if (dataSizeCache_ < 0) dataSizeCache_ = static_cast<int32_t>(data_.CurrentSize());
  return dataSizeCache_;
}

uint8_t TCustomHexEditor::Data(int32_t index) const {
  if (index < 0 || index >= DataSize()) throw EHexException(msg::kInvalidMemoryIndex);
  return data_.Memory()[index];
}

void TCustomHexEditor::SetData(int32_t index, uint8_t value) {
  if (index < 0 || index >= DataSize()) throw EHexException(msg::kInvalidMemoryIndex);
  data_.Memory()[index] = value;
}

uint8_t* TCustomHexEditor::DataPointer() { return DataSize() > 0 ? data_.Memory() : nullptr; }

const uint8_t* TCustomHexEditor::DataPointer() const {
  return DataSize() > 0 ? data_.Memory() : nullptr;
}

// ---- modified bytes ------------------------------------------------------------------

bool TCustomHexEditor::IsByteModified(int32_t index) const {
  if (InsertMode() || index < 0 || index >= modifiedBytes_.Size()) return false;
  return modifiedBytes_.Bits(index);
}

void TCustomHexEditor::SetByteModified(int32_t index, bool value) {
  if (InsertMode()) modifiedBytes_.Clear();
  if (index < 0) return;
  if (value || index < modifiedBytes_.Size()) modifiedBytes_.SetBits(index, value);
}

bool TCustomHexEditor::HasChanges() {
  return modified_ && (DataSize() > 0 || platform::Files().FileExists(fileName_));
}

// ---- modes ---------------------------------------------------------------------------------

bool TCustomHexEditor::InsertMode() const {
  return insertFlag_ && !noSizeChange_ && allowInsertMode_ && !readOnlyView_;
}

void TCustomHexEditor::SetInsertMode(bool value) {
  if (value == insertFlag_ || !allowInsertMode_ || readOnlyView_ || noSizeChange_) return;
  insertFlag_ = value;
  // A new caret starts at the window's corner: it is put on its cell again, also
  // on empty data, where nothing below moves it.
  if (caretKind_ == ckAuto && Focused()) {
    RebuildCaret();
    PlaceCaretAtCurrentCell();
  }
  int32_t size = DataSize();
  if (size == 0) return;
  bool atAppendPosition = !value && PositionAtCell(Col(), Row()) >= size;
  // The append position of a full last row has a row of its own in insert mode
  // only. The count follows the rule rather than adding or taking one row: a
  // layout made while the flag was masked (NoSizeChange, ReadOnlyView) has no such
  // row to take away.
  SetRowCount(RowCountForData());
  RecalcGutterWidth();  // the offset of the last row is what sizes the gutter
  if (atAppendPosition) SetSelStart(size - 1);
  modifiedBytes_.Clear();
  Invalidate();
}

void TCustomHexEditor::SetAllowInsertMode(bool value) {
  if (noSizeChange_ || readOnlyView_) {
    allowInsertMode_ = false;
    return;
  }
  if (!value && insertFlag_) SetInsertMode(false);
  allowInsertMode_ = value;
}

void TCustomHexEditor::SetNoSizeChange(bool value) {
  if (value == noSizeChange_) return;
  noSizeChange_ = value;
  SetInsertMode(false);
}

void TCustomHexEditor::SetSwapNibbles(bool value) {
  int32_t stored = value ? 1 : 0;
  if (stored == swapNibbles_) return;
  swapNibbles_ = stored;
  Invalidate();
}

// ---- primitives --------------------------------------------------------------------------------

// The primitives trust their callers, but a range outside the data is refused
// rather than read or written.
static void CheckRange(int64_t pos, int64_t count, int64_t size) {
  if (pos < 0 || count < 0 || pos + count > size) throw EHexException(msg::kInvalidMemoryIndex);
}

void TCustomHexEditor::ReadBytes(void* dest, int32_t pos, int32_t count) const {
  CheckRange(pos, count, DataSize());
  if (count > 0) std::memcpy(dest, data_.Memory() + pos, static_cast<size_t>(count));
}

void TCustomHexEditor::WriteBytes(const void* source, int32_t pos, int32_t count) {
  CheckRange(pos, count, DataSize());
  if (count > 0) std::memcpy(data_.Memory() + pos, source, static_cast<size_t>(count));
}

void TCustomHexEditor::MoveBytes(int32_t from, int32_t to, int32_t count) {
  CheckRange(from, count, DataSize());
  CheckRange(to, count, DataSize());
  if (count > 0) std::memmove(data_.Memory() + to, data_.Memory() + from, static_cast<size_t>(count));
}

void TCustomHexEditor::InsertBytes(const void* buffer, int32_t size, int32_t position) {
  int32_t old = DataSize();
  CheckRange(position, 0, old);
  if (size < 0 || int64_t{old} + size > kMaxDataSize) throw EStreamError(msg::kOutOfMemoryExpanding);
  if (old == 0) {
    data_.SetPosition(0);
    modifiedBytes_.Clear();
  }
  data_.SetSize(int64_t{old} + size);
  InvalidateDataSize();
  // One move of the tail within the block; no second buffer.
  if (position < old) MoveBytes(position, position + size, old - position);
  WriteBytes(buffer, position, size);
  RecalcGridSize();
}

void TCustomHexEditor::AdoptBytes(THexMemoryStream& block) {
  if (DataSize() != 0) throw EHexException(msg::kInvalidMemoryIndex);
  if (block.CurrentSize() > kMaxDataSize) throw EStreamError(msg::kOutOfMemoryExpanding);
  modifiedBytes_.Clear();
  data_.SwapMemory(block);
  data_.SetPosition(0);
  InvalidateDataSize();
  RecalcGridSize();
}

void TCustomHexEditor::AppendBytes(const void* buffer, int32_t size) {
  InsertBytes(buffer, size, DataSize());
}

void TCustomHexEditor::RemoveRange(int32_t startPos, int32_t endPos, int32_t aCol, int32_t aRow) {
  int32_t size = DataSize();
  CheckRange(startPos, int64_t{endPos} - startPos, size);
  if (endPos <= size - 1) MoveBytes(endPos, startPos, size - endPos);
  data_.SetSize(size - (endPos - startPos));
  InvalidateDataSize();
  int32_t p = PositionAtCell(aCol, aRow);
  bool charPane = inCharPane_;
  if (aCol >= 0) {
    size = DataSize();
    if (size == 0) MoveCaret(charPane ? hexColumnCount_ + 3 : 2, 2);
    else if (p >= size) MoveCaretToPosition(InsertMode() ? size : size - 1, charPane);
    else MoveCaret(aCol, aRow);
  }
  RecalcGridSize();
  ResetSelection(false);
  Invalidate();
}

bool TCustomHexEditor::MayPrepareUndo(int kind, int32_t count, int32_t replCount) const {
  if (kind < ukChangeByte || kind > ukMultiple) return false;  // no such entry
  bool allowed = DataSize() > 0 || kind == ukInsertBuffer || kind == ukAppendBuffer;
  if (noSizeChange_ && allowed) {
    if (kind == ukRemoveData || kind == ukInsertBuffer || kind == ukAppendBuffer) allowed = false;
    if (kind == ukReplaceSelection && count != replCount) allowed = false;
  }
  if (!allowed && kind == ukMultiple) allowed = count <= undo_->Count();
  return allowed;
}

bool TCustomHexEditor::PrepareUndo(int kind, int32_t pos, int32_t count, int32_t replCount,
                                   const std::string& description) {
  bool allowed = MayPrepareUndo(kind, count, replCount);
  if (allowed) {
    undo_->AddEntry(kind, pos, count, replCount, description);
    modified_ = true;
  }
  return allowed;
}

TCustomHexEditor::EditRange TCustomHexEditor::CurrentEditRange() {
  if (selAnchor_ == -1) {
    int32_t start = PositionAtCell(Col(), Row());
    return {start, start + 1, Current()};
  }
  return {selFirst_, selLast_ + 1, CellAtPosition(selFirst_, InCharPane())};
}

TCustomHexEditor::EditRange TCustomHexEditor::TakeEditRange() {
  EditRange range = CurrentEditRange();
  modifiedBytes_.Truncate(range.Start);
  return range;
}

void TCustomHexEditor::NewFile(const std::string& name) {
  data_.Clear();
  InvalidateDataSize();
  fileName_ = name.empty() ? std::string(kUntitledName) : name;
  undo_->Reset(true);
  ResetSelection(false);
  modifiedBytes_.Clear();
  RecalcGridSize();
  modified_ = false;
  fileReadOnly_ = true;
  ++documentCount_;
  MoveCaret(2, 2);
  Changed();
}

}  // namespace ostrel
