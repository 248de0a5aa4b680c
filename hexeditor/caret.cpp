// The caret: where it may stand (AcceptCell, ValidateCell), how moves extend the
// selection, the system caret's shape and place, and the key commands.
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

// Clamping keeps a target such as column -1 or one past the last row inside the grid. With 16
// bytes per row the grid has 51 columns, so a request for column 60 lands on 50.
void TCustomHexEditor::MoveCaret(int32_t aCol, int32_t aRow) {
  FocusCell(std::clamp(aCol, 0, ColCount() - 1), std::clamp(aRow, 0, RowCount() - 1), true);
}

void TCustomHexEditor::MoveCaretToPosition(int32_t position, bool inChar) {
  TGridCoord cell = CellAtPosition(position, inChar);
  MoveCaret(cell.X, cell.Y);
}

int32_t TCustomHexEditor::ClampCaretPosition(int32_t position) {
  int32_t size = DataSize();
  // In effective insert mode the caret may stand just past the last byte. With 10 bytes, 12
  // becomes 10 in insert mode and 9 otherwise; on empty data outside insert mode the result is -1.
  if (position >= size) return InsertMode() ? size : size - 1;
  return position;
}

bool TCustomHexEditor::AcceptCell(int32_t aCol, int32_t aRow) {
  int32_t oldRow = Row();
  // With no data, only column 2 (any row) or, on row 2, the column partnering column 2 is
  // accepted. The early return skips repainting, selection and caret placement.
  if (DataSize() < 1)
    return aCol == 2 || (aRow == 2 && aCol == std::max(2, PartnerColumn(2)));
  if (!ValidateCell(aCol, aRow)) return false;
  // Repaints the gutter cell and the other pane's cell for the same byte, in both the old and the
  // new row. oldRow is read before ValidateCell because it may move the caret itself.
  InvalidateCell(PartnerColumn(Col()), oldRow);
  InvalidateCell(0, oldRow);
  InvalidateCell(PartnerColumn(aCol), aRow);
  InvalidateCell(0, aRow);
  if (showRuler_) InvalidateBox(0, 0, ColCount() - 1, 1, false);
  // A plain move drops the selection. While extending, insert mode selects between insertion
  // points, and otherwise ExtendSelection runs from the still-current old cell.
  if (!extendingSelection_) ResetSelection(true);
  else if (InsertMode()) InsertModeRowRule(aCol, aRow);
  else ExtendSelection(Col(), Row(), aCol, aRow);
  platform::Rect r = CellRect(aCol, aRow);
  // A rect with Left + Bottom of 0 parks the system caret at (-50, -50), outside the client area,
  // instead of at the corner.
  if (r.Left + r.Bottom == 0) PlaceCaret(-50, -50);
  else PlaceCaret(r.Left, r.Top);
  return true;
}

bool TCustomHexEditor::ValidateCell(int32_t aCol, int32_t aRow) {
  bool accept = true;
  // The guard is off during this call, so the MoveCaret calls below re-enter AcceptCell without
  // these checks. GuardOn's destructor turns it back on at every exit.
  if (!cellCheckGuard_) return accept;
  cellCheckGuard_ = false;
  struct GuardOn {
    bool& guard;
    ~GuardOn() { guard = true; }
  } guardOn{cellCheckGuard_};
  const platform::SystemServices& system = platform::System();
  bool leftButtonDown = system.KeyHeld(platform::VK_LButton);
  if (!system.KeyHeld(platform::VK_Shift) && !leftButtonDown) ResetSelection(true);
  int32_t size = DataSize();
  int32_t p = PositionAtCell(aCol, aRow);
  // Columns 0 and 1 are fixed, hex nibbles follow, then one separator and the characters. With 16
  // bytes per row: hex 2..33, separator 34, characters 35..50.
  bool charColumn = aCol > hexColumnCount_ + 2;
  // Position DataSize is allowed only in insert mode, and then only in the character pane or on a
  // first-nibble (even) hex column.
  bool allowed = p < size || (InsertMode() && p == size && (charColumn || aCol % 2 == 0));
  if (!allowed) {
    MoveCaretToPosition(InsertMode() ? size : size - 1, InCharPane());
    accept = false;
  } else if (aCol == hexColumnCount_ + 2) {
    accept = false;
    if (leftButtonDown) MoveCaret(std::max(2, aCol - 1), aRow);
  }
  return accept;
}

// In insert mode the caret stands between bytes: the selection covers the bytes
// between the insertion point where it began and the one the caret moves to.
void TCustomHexEditor::InsertModeRowRule(int32_t aCol, int32_t aRow) {
  int32_t a = insertSelAnchor_;
  int32_t b = PositionAtCell(aCol, aRow);
  int32_t c = PositionAtCell(Col(), Row());
  // The first extension step anchors at the caret's current position.
  if (a == -1) {
    a = c;
    insertSelAnchor_ = a;
  }
  // In the hex pane, a second-nibble target at or after the anchor counts as after its byte.
  // Anchor 4 and the second nibble of byte 6 give b = 7, selecting 4..6.
  if (b >= a && !inCharPane_ && aCol % 2 == 1) ++b;
  if (b == a) ResetSelection(true);
  else if (b > a) SelectRange(a, b - 1);
  else SelectRange(a - 1, b);
  // ResetSelection clears both of these, so they are restored after it.
  insertSelAnchor_ = a;
  extendingSelection_ = true;
}

// ---- the system caret -------------------------------------------------------------------

void TCustomHexEditor::RebuildCaret() {
  Window().DestroyCaret();
  int width = std::max(0, charWidth_), height = std::max(0, rowHeight_ - 2);
  caretBitmap_.SetSize(width, height);
  // The caret is a 2-pixel bar for ckLeft or for ckAuto with the insert flag set. ckBottom is the
  // two lines above the row's bottom, and everything else is a full character block.
  bool narrow = caretKind_ == ckLeft || (caretKind_ == ckAuto && insertFlag_);
  if (caretKind_ == ckBottom) caretBitmap_.FillRect({0, rowHeight_ - 4, charWidth_, rowHeight_ - 2}, clWhite);
  else if (narrow) caretBitmap_.FillRect({0, 0, 2, rowHeight_ - 2}, clWhite);
  else caretBitmap_.FillRect({0, 0, charWidth_, rowHeight_ - 2}, clWhite);
  Window().CreateCaret(caretBitmap_.Image());
  Window().ShowCaret();
}

void TCustomHexEditor::PlaceCaret(int x, int y) {
  if (Focused()) Window().SetCaretPos(x, y);
}

void TCustomHexEditor::PlaceCaretAtCurrentCell() {
  platform::Rect r = CellRect(Col(), Row());
  if (r.Left + r.Bottom == 0) PlaceCaret(-50, -50);
  else PlaceCaret(r.Left, r.Top);
}

// ---- key commands -----------------------------------------------------------------------------

bool TCustomHexEditor::HandleKey(TShiftState shift, int key) {
  using namespace platform;
  const bool ctrl = (shift & ssCtrl) != 0;
  // An unmodified key other than Shift, outside insert mode, drops the selection before the move.
  if (shift == 0 && key != VK_Shift && !InsertMode()) ResetSelection(true);
  auto tab = [this] {
    bool wasChar = false;
    int32_t column = std::max(2, PartnerColumn(Col(), &wasChar));
    MoveCaret(column, Row());
    // The flag is set after MoveCaret, because the PositionAtCell calls inside it overwrite the
    // flag.
    inCharPane_ = wasChar;
    return true;
  };
  switch (key) {
    case VK_Tab:
      return (shift == 0 || shift == ssShift) ? tab() : false;
    case VK_Shift:
      // Shift alone or Shift+Ctrl starts extending, so later moves extend through AcceptCell.
      if (shift != ssShift && shift != (ssShift | ssCtrl)) return false;
      extendingSelection_ = true;
      return true;
    case VK_Prior: {
      int32_t visible = VisibleRowCount();
      if (ctrl) {
        MoveCaret(Col(), TopRow());
      } else {
        // Pages by visible - 1 rows, never above row 2. With top 30, caret 40 and 20 visible rows,
        // the top becomes 11 and the caret 21.
        SetTopRow(std::max(2, TopRow() - visible + 1));
        MoveCaret(Col(), std::max(2, Row() - visible + 1));
      }
      return true;
    }
    case VK_Next: {
      int32_t visible = VisibleRowCount();
      if (ctrl) {
        MoveCaret(Col(), std::min(RowCount() - 1, TopRow() + visible - 1));
      } else {
        int32_t target = std::min(RowCount() - 1, Row() + visible - 1);
        // The top row stops at RowCount - visible so the last page fills the window; target was
        // taken from the old row first.
        SetTopRow(std::min(std::max(2, RowCount() - visible), TopRow() + visible - 1));
        MoveCaret(Col(), target);
      }
      return true;
    }
    case VK_End: {
      bool charPane = InCharPane();
      int32_t size = DataSize();
      if (ctrl) {
        MoveCaretToPosition(InsertMode() ? size : size - 1, charPane);
      } else {
        // Row r shows bytes (r-2)*bytesPerRow up to (r-1)*bytesPerRow - 1. With 16 bytes per row,
        // row 3 ends at 31. The 64-bit product cannot overflow before clamping.
        int64_t lastOfRow = int64_t{Row() - 1} * bytesPerRow_ - 1;
        int32_t p = ClampCaretPosition(static_cast<int32_t>(std::min<int64_t>(lastOfRow, INT32_MAX)));
        TGridCoord cell = CellAtPosition(p, charPane);
        MoveCaret(charPane ? cell.X : cell.X + 1, cell.Y);
      }
      return true;
    }
    case VK_Home: {
      int32_t column = InCharPane() ? hexColumnCount_ + 3 : 2;
      MoveCaret(column, ctrl ? 2 : Row());
      return true;
    }
    case VK_Left: {
      if (ctrl) return false;
      int32_t p0 = PositionAtCell(Col(), Row());
      if (inCharPane_) {
        MoveCaretToPosition(std::max(p0 - 1, 0), true);
      } else if (Col() != CellAtPosition(p0, false).X) {
        MoveCaret(Col() - 1, Row());
      } else if (p0 - 1 >= 0) {
        TGridCoord cell = CellAtPosition(p0 - 1, false);
        MoveCaret(cell.X + 1, cell.Y);
      }
      return true;
    }
    case VK_Up:
      if (!ctrl && Row() - 1 >= 2) MoveCaret(Col(), Row() - 1);
      return true;
    case VK_Right: {
      if (ctrl) {
        MoveCaret(ColCount() - 1, Row());
        return true;
      }
      int32_t p0 = PositionAtCell(Col(), Row());
      int32_t size = DataSize();
      if (inCharPane_) {
        MoveCaretToPosition(ClampCaretPosition(p0 + 1), true);
      } else if (Col() == CellAtPosition(p0, false).X && p0 != size) {
        MoveCaret(Col() + 1, Row());
      } else if (p0 + 1 < size || (p0 + 1 == size && InsertMode())) {
        MoveCaretToPosition(p0 + 1, false);
      }
      return true;
    }
    case VK_Down:
      if (!ctrl && Row() + 1 < RowCount()) MoveCaret(Col(), Row() + 1);
      return true;
    case 'T':
      return ctrl ? tab() : false;
    default:
      break;
  }
  if (key >= '0' && key <= '9' && ctrl) {
    int digit = key - '0';
    if (shift & ssShift) {
      int32_t p0 = PositionAtCell(Col(), Row());
      ToggleBookmark(digit, p0, inCharPane_);
      return true;
    }
    THexBookmark mark = bookmarks_[digit];
    // An unset bookmark leaves the key unhandled.
    if (mark.Position < 0) return false;
    ResetSelection(true);
    int32_t size = DataSize();
    // A bookmark now beyond the data is cleared instead of followed.
    if (mark.Position < size || (mark.Position == size && InsertMode()))
      MoveCaretToPosition(mark.Position, mark.CharPane != 0);
    else
      ToggleBookmark(digit, -1, false);
    return true;
  }
  return false;
}

}  // namespace ostrel
