// Grid geometry: which cell shows which byte, the row and column counts, the column
// widths from the font's measurements, the gutter, the offset format and the
// BytesPerRow and BytesPerColumn settings.
#include <algorithm>
#include <limits>

#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {
// Saturates to the int32 range instead of wrapping, so a huge row times width gives INT32_MAX
// rather than a negative position.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

// ---- cell mapping -------------------------------------------------------------------------

int32_t TCustomHexEditor::PositionAtCell(int32_t aCol, int32_t aRow) {
  // Columns 0 and 1 are fixed, each byte has two nibble columns from 2, column hexColumnCount_ + 2
  // separates the panes and the character cells follow. Side effect: records which pane aCol is
  // in.
  inCharPane_ = aCol > hexColumnCount_ + 2;
  int32_t k = inCharPane_ ? aCol - hexColumnCount_ - 3 : (aCol - 2) / 2;
  // Example with 16 bytes per row (32 hex columns): column 7, row 3 gives k = 2 and position 18;
  // column 40 is character cell k = 5. Fixed rows and columns before the data give 0.
  int64_t position = int64_t{aRow - 2} * bytesPerRow_ + k;
  return position < 0 ? 0 : ToInt32(position);
}

int32_t TCustomHexEditor::RowOfPosition(int32_t pos) const {
  return ToInt32(int64_t{pos / bytesPerRow_} + 2);
}

TGridCoord TCustomHexEditor::CellAtPosition(int32_t pos, bool inChar) const {
  // A negative position, such as size - 1 on empty data, lands on the first hex cell.
  if (pos < 0) return {2, 2};
  int32_t k = pos % bytesPerRow_;
  // The hex cell returned is the first nibble of the byte.
  return {inChar ? k + hexColumnCount_ + 3 : 2 * k + 2, RowOfPosition(pos)};
}

int32_t TCustomHexEditor::PartnerColumn(int32_t aCol, bool* wasChar) const {
  bool isChar = aCol > hexColumnCount_ + 2;
  if (wasChar != nullptr) *wasChar = isChar;
  // Both nibbles of a byte map to the same character column; back from column 40 (k = 5, 32 hex
  // columns) this gives 12, the first nibble.
  if (isChar) return 2 * aCol - 2 * hexColumnCount_ - 4;
  return (aCol - 2) / 2 + hexColumnCount_ + 3;
}

// ---- layout ----------------------------------------------------------------------------------

int32_t TCustomHexEditor::RowCountForData() const {
  int64_t size = DataSize();
  // Two fixed rows plus one row where the caret can stand.
  if (size == 0) return 3;
  // Example: 32 bytes, 16 per row give 4 rows, and 5 in insert mode.
  int64_t rows = 2 + (size + bytesPerRow_ - 1) / bytesPerRow_;
  // The append position of a full last row needs a row of its own.
  if (size % bytesPerRow_ == 0 && InsertMode()) ++rows;
  return ToInt32(rows);
}

void TCustomHexEditor::RecalcGridSize() {
  InvalidateDataSize();
  // Marks past the end of the data are dropped, so IsByteModified never reports a byte that no
  // longer exists.
  modifiedBytes_.Truncate(DataSize());
  SetRowCount(RowCountForData());
  SetColCount(3 * bytesPerRow_ + 3);
  SetFixedCols(2);
  SetFixedRows(2);
  InvalidateDataSize();
  RecalcColumnWidths();
}

void TCustomHexEditor::RecalcColumnWidths() {
  platform::Canvas& canvas = platform::System().MeasuringCanvas();
  canvas.SetFont(Font().Spec());
  charWidth_ = canvas.TextWidth("w");
  RecalcGutterWidth();
  SetColWidths(1, 6);
  // The loop includes the separator column. A column whose index % nibblesPerGroup_ == 1 holds the
  // last nibble of a group and gets double width, leaving a gap between groups.
  for (int32_t c = 2; c <= hexColumnCount_ + 2; ++c)
    SetColWidths(c, c % nibblesPerGroup_ == 1 ? 2 * charWidth_ : charWidth_);
  for (int32_t c = hexColumnCount_ + 3; c <= 3 * bytesPerRow_ + 1; ++c) SetColWidths(c, charWidth_);
  // The last character column is twice as wide, giving a right margin.
  SetColWidths(ColCount() - 1, 2 * charWidth_);
  rowHeight_ = canvas.TextHeight("yY") + 2;
  SetDefaultRowHeight(rowHeight_);
  // Row 1 is hidden; row 0 is the ruler, or zero height when the ruler is off.
  SetRowHeights(1, 0);
  SetRowHeights(0, showRuler_ ? rowHeight_ + 3 : 0);
}

void TCustomHexEditor::RecalcGutterWidth() {
  // The first byte of the last row has the longest offset.
  int64_t last = int64_t{RowCount() - 3} * bytesPerRow_;
  uint32_t position = static_cast<uint32_t>(std::clamp<int64_t>(last, 0, UINT32_MAX));
  if (offsetFormat_.Flags & ofAutoWidth) {
    uint32_t unit = std::max<uint32_t>(1, offsetFormat_.BytesPerUnit);
    offsetFormat_.MinWidth = static_cast<int32_t>(
        NumberToDigits(position / unit, std::clamp<uint8_t>(offsetFormat_.Radix, 2, 16)).size());
  }
  gutterChars_ = static_cast<int32_t>(FormatOffset(position).size()) + 1;
  // A gutterWidth_ of -1 means automatic: one character per offset digit plus one, and 20 pixels
  // more.
  SetColWidths(0, gutterWidth_ == -1 ? gutterChars_ * charWidth_ + 20 : gutterWidth_);
}

std::string TCustomHexEditor::FormatOffset(uint32_t position) {
  return FormatOffsetText(offsetFormat_, position, hexLowerCase_);
}

std::string TCustomHexEditor::FormatAnyOffset(int32_t position) {
  if (offsetFormat_.FormatText.empty()) return NumberToDigits(static_cast<uint32_t>(position), 16);
  return FormatOffset(static_cast<uint32_t>(position));
}

// ---- settings ------------------------------------------------------------------------------

void TCustomHexEditor::SetBytesPerRow(int32_t value) {
  if (value < 1 || value > 256) throw EHexException(msg::kInvalidBytesPerLine);
  if (value == bytesPerRow_) return;
  // The unit field is 16 bits wide, so a row of 256 bytes stays a valid divisor.
  if (offsetFormat_.Flags & ofUnitIsRow) offsetFormat_.BytesPerUnit = static_cast<uint16_t>(value);
  int32_t anchor = selAnchor_, first = selFirst_, last = selLast_;
  // PositionAtCell sets inCharPane_, so the pane is read after this call.
  int32_t p = PositionAtCell(Col(), Row());
  bool pane = inCharPane_;
  // True only on the second nibble of a hex cell, which is restored after the relayout.
  bool secondNibble = Col() != CellAtPosition(p, pane).X;
  bytesPerRow_ = value;
  hexColumnCount_ = 2 * value;
  RecalcGridSize();
  int32_t size = DataSize();
  // In insert mode the caret may stay on the append position. On empty data p becomes -1, which
  // CellAtPosition maps to the first cell.
  if (InsertMode() ? p > size : p >= size) p = size - 1;
  TGridCoord cell = CellAtPosition(p, pane);
  MoveCaret(secondNibble ? cell.X + 1 : cell.X, cell.Y);
  // Restores the selection saved before the caret moved.
  SetSelection(anchor, first, last);
}

void TCustomHexEditor::SetBytesPerColumn(int32_t value) {
  if (value < 1 || value > 256) throw EHexException(msg::kInvalidBytesPerColumn);
  if (2 * value == nibblesPerGroup_) return;
  if (offsetFormat_.Flags & ofUnitIsColumn) offsetFormat_.BytesPerUnit = static_cast<uint16_t>(value);
  // Stored in nibbles, two per byte; only the column widths change, not the row count.
  nibblesPerGroup_ = 2 * value;
  RecalcColumnWidths();
  Invalidate();
}

void TCustomHexEditor::SetOffsetFormat(const std::string& value) {
  if (value == offsetFormat_.FormatText) return;
  // Restoring the saved record equals parsing the previous text again.
  THexOffsetFormat previous = offsetFormat_;
  try {
    ParseOffsetFormat(offsetFormat_, value, bytesPerRow_, BytesPerColumn());
    RecalcGutterWidth();
    Invalidate();
  } catch (...) {
    // The gutter is sized again for the old format before the exception goes on.
    offsetFormat_ = previous;
    RecalcGutterWidth();
    throw;
  }
}

void TCustomHexEditor::SetGutterWidth(int32_t value) {
  if (value == gutterWidth_) return;
  gutterWidth_ = value;
  RecalcGutterWidth();
  Invalidate();
}

void TCustomHexEditor::SetShowRuler(bool value) {
  if (value == showRuler_) return;
  showRuler_ = value;
  RecalcColumnWidths();
}

}  // namespace ostrel
