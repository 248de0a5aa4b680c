// The selection model: SelAnchor, SelFirst, SelLast, the SelStart/SelEnd view of
// them, the caret position queries, Seek, and the operations that grow a selection
// as the caret moves.
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "vcl/exceptions.h"

namespace ostrel {

// A value of -1 in selAnchor_ means there is no selection. Otherwise the count is inclusive: with
// selFirst_ 4 and selLast_ 7 it is 4.
int32_t TCustomHexEditor::SelCount() const {
  return selAnchor_ == -1 ? 0 : selLast_ - selFirst_ + 1;
}

// With a selection this returns the anchor, not the lower end. Without one it returns the caret's
// position.
int32_t TCustomHexEditor::SelStart() {
  return selAnchor_ == -1 ? PositionAtCell(Col(), Row()) : selAnchor_;
}

int32_t TCustomHexEditor::SelEnd() {
  if (selAnchor_ == -1) return PositionAtCell(Col(), Row());
  // Returns the end opposite the anchor. With first 4 and last 7, an anchor of 7 gives 4 and an
  // anchor of 4 gives 7.
  return selLast_ == selAnchor_ ? selFirst_ : selLast_;
}

void TCustomHexEditor::SetSelStart(int32_t position) {
  // Only 0..DataSize()-1 is accepted, so empty data always throws.
  if (position < 0 || position >= DataSize()) throw EHexException(msg::kInvalidSelectionStart);
  ResetSelection(true);
  MoveCaretToPosition(position, InCharPane());
}

void TCustomHexEditor::SetSelEnd(int32_t position) {
  // Besides 0..DataSize()-1, -1 is accepted; it only clears the selection.
  if (position < -1 || position >= DataSize()) throw EHexException(msg::kInvalidSelectionEnd);
  ResetSelection(true);
  if (position < 0) return;
  // The caret becomes the anchor, and the selection runs from it to position in either direction.
  int32_t anchor = PositionAtCell(Col(), Row());
  SetSelection(anchor, std::min(anchor, position), std::max(anchor, position));
  if (selAnchor_ != -1) InvalidatePositions(selFirst_, selLast_);
}

bool TCustomHexEditor::IsSelected(int32_t position) const {
  return selAnchor_ != -1 && position >= selFirst_ && position <= selLast_;
}

void TCustomHexEditor::SetSelection(int32_t anchor, int32_t first, int32_t last) {
  int32_t top = DataSize() - 1;
  // Each value is clamped to -1..DataSize()-1. With empty data the top is -1, so every value
  // becomes -1 and no selection remains.
  selAnchor_ = std::clamp(anchor, -1, top);
  selFirst_ = std::clamp(first, -1, top);
  selLast_ = std::clamp(last, -1, top);
  // Either a whole selection or none: a range with a missing or reversed end is none.
  if (selAnchor_ == -1 || selFirst_ == -1 || selLast_ == -1 || selFirst_ > selLast_)
    selAnchor_ = selFirst_ = selLast_ = -1;
}

void TCustomHexEditor::ResetSelection(bool repaint) {
  int32_t oldAnchor = selAnchor_, oldFirst = selFirst_, oldLast = selLast_;
  selAnchor_ = selFirst_ = selLast_ = -1;
  // Shift-extension and insertSelAnchor_ end too, so the next caret move starts a fresh selection.
  extendingSelection_ = false;
  insertSelAnchor_ = -1;
  // Only the rows that were selected are repainted.
  if (repaint && oldAnchor != -1) InvalidatePositions(oldFirst, oldLast);
}

int32_t TCustomHexEditor::CaretPos() {
  int32_t position = PositionAtCell(Col(), Row());
  // The append position in insert mode (DataSize()) reports the last byte; empty data gives 0.
  return std::clamp(position, 0, std::max(0, DataSize() - 1));
}

bool TCustomHexEditor::InCharPane() {
  // Columns past hexColumnCount_ + 2 count as the character pane. Empty data always counts as the
  // hex pane.
  return DataSize() > 0 && Col() > hexColumnCount_ + 2;
}

int32_t TCustomHexEditor::Seek(int32_t offset, int origin) {
  int32_t size = DataSize();
  // On empty data this returns -1 without moving the caret.
  if (size == 0) return -1;
  int64_t target;
  // Origin 0 counts from 0, 1 from the caret, 2 from the last byte; any other origin stays at the
  // caret. The 64-bit sum cannot overflow before the clamp. For example, size 100, origin 2 and
  // offset 5 give 104, clamped to 99.
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = int64_t{CaretPos()} + offset; break;
    case 2: target = int64_t{size} - 1 + offset; break;
    default: target = CaretPos(); break;
  }
  int32_t position = static_cast<int32_t>(std::clamp<int64_t>(target, 0, size - 1));
  SetSelStart(position);
  return position;
}

void TCustomHexEditor::InvalidatePositions(int32_t first, int32_t last) {
  // Whole rows are repainted, from column 2 through the last column.
  InvalidateBox(2, RowOfPosition(first), ColCount() - 1, RowOfPosition(last), false);
}

// Repaints the rows between the old and new ends of a selection that changed.
static void InvalidateChangedEnds(TCustomHexEditor& editor, int32_t oldFirst, int32_t oldLast) {
  // Only the rows between the old and new ends are repainted. Going from 4..7 to 4..9 repaints
  // rows for 4..4 and 7..9.
  editor.InvalidatePositions(std::min(oldFirst, editor.SelFirst()), std::max(oldFirst, editor.SelFirst()));
  editor.InvalidatePositions(std::min(oldLast, editor.SelLast()), std::max(oldLast, editor.SelLast()));
}

void TCustomHexEditor::ExtendSelection(int32_t oldCol, int32_t oldRow, int32_t newCol,
                                       int32_t newRow) {
  int32_t b = PositionAtCell(newCol, newRow);
  // The first extension anchors at the old cell. Later ones keep the anchor and move the other end
  // to b.
  if (selAnchor_ == -1) {
    int32_t a = PositionAtCell(oldCol, oldRow);
    SetSelection(a, std::min(a, b), std::max(a, b));
    if (selAnchor_ != -1) InvalidatePositions(selFirst_, selLast_);
    return;
  }
  int32_t oldFirst = selFirst_, oldLast = selLast_;
  SetSelection(selAnchor_, std::min(b, selAnchor_), std::max(b, selAnchor_));
  if (selAnchor_ != -1) InvalidateChangedEnds(*this, oldFirst, oldLast);
  else InvalidatePositions(oldFirst, oldLast);
}

void TCustomHexEditor::SelectRange(int32_t anchor, int32_t other) {
  int32_t oldAnchor = selAnchor_, oldFirst = selFirst_, oldLast = selLast_;
  SetSelection(anchor, std::min(anchor, other), std::max(anchor, other));
  // There are three cases: a new selection repaints all of it, a changed one repaints its moved
  // ends, and a cleared one repaints the old range.
  if (oldAnchor == -1) {
    if (selAnchor_ != -1) InvalidatePositions(selFirst_, selLast_);
  } else if (selAnchor_ != -1) {
    InvalidateChangedEnds(*this, oldFirst, oldLast);
  } else {
    InvalidatePositions(oldFirst, oldLast);
  }
}

void TCustomHexEditor::SelectAll() {
  int32_t size = DataSize();
  if (size < 1) return;
  // In insert mode the caret goes to the append position, otherwise to the last byte.
  MoveCaretToPosition(InsertMode() ? size : size - 1, InCharPane());
  SelectRange(0, size - 1);
}

}  // namespace ostrel
