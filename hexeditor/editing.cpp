// The six editing operations. Each passes PrepareUndo (which records the undo entry
// while the data is unchanged), changes the data with the primitives, repairs the
// modified flags, selection and caret, repaints and announces the change.
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "vcl/exceptions.h"

namespace ostrel {

// An edit that grows the data gets its memory before its undo entry is recorded,
// so that running out of memory (or past 2^31 - 1 bytes) changes nothing.
void TCustomHexEditor::ReserveData(int64_t newSize) {
  if (newSize > INT32_MAX) throw EStreamError(msg::kOutOfMemoryExpanding);
  data_.ReserveFor(newSize);
}

void TCustomHexEditor::ChangeByte(uint8_t oldByte, uint8_t newByte,
                                  const std::string& description, int32_t row, int32_t index) {
  if (oldByte == newByte) return;
  // A byte outside the data is refused before anything is recorded (on empty data
  // the gate below refuses silently).
  if (DataSize() > 0 && (index < 0 || index >= DataSize()))
    throw EHexException(msg::kInvalidMemoryIndex);
  if (!PrepareUndo(ukChangeByte, index, 1, 0, description)) return;
  SetData(index, newByte);
  if (!InsertMode()) modifiedBytes_.SetBits(index, true);
  int32_t k = index % bytesPerRow_;
  InvalidateCell(2 + 2 * k, row);
  InvalidateCell(3 + 2 * k, row);
  InvalidateCell(hexColumnCount_ + 3 + k, row);
  Changed();
}

void TCustomHexEditor::InsertBuffer(const uint8_t* buffer, int32_t size, int32_t position,
                                    const std::string& description) {
  // Nothing to insert is no edit (no entry, Modified untouched).
  if (buffer == nullptr) return;
  InsertWith(size, position, description, [&] { InsertBytes(buffer, size, position); });
}

void TCustomHexEditor::InsertWith(int32_t size, int32_t position, const std::string& description,
                                  const std::function<void()>& insert) {
  if (size <= 0) return;
  if (position < 0 || position > DataSize()) throw EHexException(msg::kInvalidMemoryIndex);
  if (!MayPrepareUndo(ukInsertBuffer, size, 0)) return;
  ReserveData(int64_t{DataSize()} + size);
  if (!PrepareUndo(ukInsertBuffer, position, size, 0, description)) return;
  insert();
  modifiedBytes_.Truncate(position);
  if (Enabled()) {
    int32_t last = position + size - 1;
    SetSelection(position, position, last);
    MoveCaretToPosition(selLast_, InCharPane());
    SetSelection(position, position, last);
    Invalidate();
  }
  Changed();
}

void TCustomHexEditor::AppendBuffer(const uint8_t* buffer, int32_t size,
                                    const std::string& description) {
  if (buffer == nullptr || size <= 0) return;
  if (!MayPrepareUndo(ukAppendBuffer, size, 0)) return;
  ReserveData(int64_t{DataSize()} + size);
  if (!PrepareUndo(ukAppendBuffer, DataSize(), size, 0, description)) return;
  modifiedBytes_.Truncate(DataSize());
  int32_t old = DataSize();
  AppendBytes(buffer, size);
  MoveCaretToPosition(old, InCharPane());
  SetSelection(old, old, old + size - 1);
  Invalidate();
  Changed();
}

void TCustomHexEditor::ReplaceSelection(const uint8_t* buffer, int32_t size,
                                        const std::string& description) {
  if (size < 0 || (buffer == nullptr && size > 0)) return;
  bool pane = InCharPane();
  if (selAnchor_ == -1) {
    InsertBuffer(buffer, size, SelStart(), description);
    return;
  }
  if (noSizeChange_) {
    // Replacing by nothing would change the size: refused like any size change.
    if (size == 0) return;
    if (size > SelCount()) size = SelCount();
    if (size < SelCount()) {
      int32_t start = std::min(SelStart(), SelEnd());
      SetSelStart(start);
      SetSelEnd(start + size - 1);
    }
  }
  if (!MayPrepareUndo(ukReplaceSelection, size, SelCount())) return;
  ReserveData(int64_t{DataSize()} - SelCount() + size);
  if (!PrepareUndo(ukReplaceSelection, selFirst_, size, SelCount(), description)) return;
  EditRange range = TakeEditRange();
  RemoveRange(range.Start, range.Stop, range.StartCell.X, range.StartCell.Y);
  InsertBytes(buffer, size, range.Start);
  if (modifiedBytes_.Size() > range.Start) modifiedBytes_.Truncate(std::max(0, range.Start));
  int32_t last = range.Start + size - 1;
  MoveCaretToPosition(last, pane);
  SetSelection(last, range.Start, last);
  Invalidate();
  Changed();
}

void TCustomHexEditor::DeleteSelection(const std::string& description) {
  EditRange range = CurrentEditRange();
  // Without a selection the caret may stand on the append position, behind the last
  // byte: there is nothing to remove there.
  range.Stop = std::min(range.Stop, DataSize());
  if (range.Start >= range.Stop) return;
  if (!PrepareUndo(ukRemoveData, range.Start, range.Stop - range.Start, 0, description)) return;
  modifiedBytes_.Truncate(range.Start);
  RemoveRange(range.Start, range.Stop, range.StartCell.X, range.StartCell.Y);
  Changed();
}

void TCustomHexEditor::DeleteChar(bool isBackspace, const std::string& description) {
  int32_t p = CaretPos();
  const int32_t c = p;
  if (isBackspace) {
    if (InsertMode() && SelCount() == 0) p = std::min(PositionAtCell(Col(), Row()), DataSize());
    if (p <= 0) return;
    if (!PrepareUndo(ukRemoveData, p - 1, 1, 0, description)) return;
    modifiedBytes_.Truncate(p - 1);
    RemoveRange(p - 1, p, Col(), Row());
    if (p == c) Seek(p - 1, 0);
    Changed();
    return;
  }
  // No byte lies under a caret on the append position (nor on empty data); the
  // clamped CaretPos there would be the byte before it, which is Backspace's.
  if (PositionAtCell(Col(), Row()) >= DataSize()) return;
  if (!PrepareUndo(ukRemoveData, p, 1, 0, description)) return;
  modifiedBytes_.Truncate(p);
  RemoveRange(p, p + 1, Col(), Row());
  Changed();
}

}  // namespace ostrel
