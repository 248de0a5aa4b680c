// The mouse: a press places the caret and starts a drag selection (the grid's
// selecting state with its 60 ms scrolling timer), a press on the selection waits
// for the release, the pointer's shape, the insert-mode margin rule, and the
// drop marker that a drop target moves over the data.
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

namespace {
bool IsDataCell(TGridCoord cell) { return cell.X >= 2 && cell.Y >= 2; }
}  // namespace

TGridCoord TCustomHexEditor::AdjustMousePoint(int& x, int& y) {
  TGridCoord cell = MouseCoord(x, y);
  if (!insertFlag_ || cell.X < 0 || cell.X != ColCount() - 1) return cell;
  // The margin after the row's last character points at the insertion point after
  // it: the first character of the next row. The last row has none after it; its
  // last cell already leads to the append position.
  if (x <= CellRect(cell.X, cell.Y).Left + charWidth_ || cell.Y + 1 >= RowCount()) return cell;
  y += DefaultRowHeight();
  x -= charWidth_ * bytesPerRow_;
  return {cell.X - bytesPerRow_, cell.Y + 1};
}

bool TCustomHexEditor::IsPointOverSelection(int x, int y) {
  if (int64_t{SelCount()} * DataSize() == 0) return false;
  TGridCoord cell = MouseCoord(x, y);
  if (cell.X <= 1) return false;
  bool pane = inCharPane_;
  int32_t p = PositionAtCell(cell.X, cell.Y);
  inCharPane_ = pane;
  return p >= 0 && p < DataSize() && IsSelected(p);
}

bool TCustomHexEditor::IsMouseOverSelection() {
  platform::Point at = Window().ScreenToClient(platform::System().CursorPos());
  return IsPointOverSelection(at.X, at.Y);
}

bool TCustomHexEditor::IsPointOnGutterOrRuler(int x, int y) const {
  TGridCoord cell = MouseCoord(x, y);
  return cell.X == 0 || cell.Y == 0;
}

void TCustomHexEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  extendingSelection_ = false;
  pendingSelectionClick_ = false;
  TGridCoord cell = MouseCoord(x, y);
  if (button == mbLeft) cell = AdjustMousePoint(x, y);
  // Where the press happened decides, not where the pointer is by the time the
  // message is handled.
  const bool overSelection = IsPointOverSelection(x, y);
  if (!overSelection) TCustomGrid::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // The grid takes the focus only for a press on a data cell; a press on the
  // selection or the gutter is a click into the editor all the same.
  if (HandleAllocated() && !Focused()) Window().SetFocus();
  if (overSelection) {
    pressPoint_ = {x, y};
    pendingSelectionClick_ = true;
  } else if (IsDataCell(cell)) {
    ResetSelection(true);
    if (!(shift & ssDouble)) extendingSelection_ = true;
  }
}

void TCustomHexEditor::MouseMove(TShiftState shift, int x, int y) {
  if (shift == ssLeft) AdjustMousePoint(x, y);
  TCustomGrid::MouseMove(shift, x, y);
  if (pendingSelectionClick_) {
    // The click stands while the pointer stays on the pressed cell.
    int px = pressPoint_.X, py = pressPoint_.Y, mx = x, my = y;
    if (shift != ssLeft) AdjustMousePoint(mx, my);
    if (!(MouseCoord(px, py) == MouseCoord(mx, my))) pendingSelectionClick_ = false;
  }
  bool arrow = shift == 0 && (IsPointOverSelection(x, y) || IsPointOnGutterOrRuler(x, y));
  platform::CursorShape shape = arrow ? platform::CursorShape::Arrow : platform::CursorShape::IBeam;
  if (shape != Cursor()) SetCursor(shape);
}

void TCustomHexEditor::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  AdjustMousePoint(x, y);
  TCustomGrid::MouseUp(button, shift, x, y);
  if (button == mbLeft && pendingSelectionClick_) {
    pendingSelectionClick_ = false;
    ResetSelection(true);
    // A release outside the data cells leaves the caret where it is.
    TGridCoord cell = MouseCoord(x, y);
    if (IsDataCell(cell)) MoveCaret(cell.X, cell.Y);
  }
  if (dropMarkerVisible_) HideDropMarker();
}

void TCustomHexEditor::TimerTick(int x, int y) {
  if (!Selecting()) return;
  // Also a pointer outside every cell (beyond the window's edge) scrolls the view
  // towards it: that is where a drag selection goes on.
  AdjustMousePoint(x, y);
  TCustomGrid::TimerTick(x, y);
}

// ---- drop marker ----------------------------------------------------------------------

int32_t TCustomHexEditor::UpdateDropMarker(int x, int y) {
  const TGridCoord raw = MouseCoord(x, y);
  int32_t column = std::max(2, raw.X);
  int32_t row = raw.Y >= RowCount() ? RowCount() - 1 : raw.Y;
  row = std::max(2, row);
  int32_t p = std::max(0, PositionAtCell(column, row));
  p = std::min(p, DataSize());
  if (IsSelected(p)) p = selFirst_;  // a drop onto the selection goes before it
  // A marker hidden since the last call is repainted even over the same cell.
  const bool wasVisible = dropMarkerVisible_;
  dropMarkerVisible_ = true;
  // One cell of scrolling per call towards an edge the pointer is on.
  const int32_t top = TopRow(), left = LeftCol();
  if (raw.Y <= top && raw.Y > 2) SetTopRow(top - 1);
  else if (raw.Y >= top + VisibleRowCount() - 1 && raw.Y < RowCount() - 1) SetTopRow(top + 1);
  if (raw.X <= left && raw.X > 2) SetLeftCol(left - 1);
  else if (raw.X >= left + VisibleColCount() - 1 && raw.X < ColCount() - 1) SetLeftCol(left + 1);
  TGridCoord marker = CellAtPosition(p, inCharPane_);
  if (!wasVisible || marker.X != dropMarkerCol_ || marker.Y != dropMarkerRow_) {
    InvalidateRect(CellRect(dropMarkerCol_, dropMarkerRow_), true);
    dropMarkerCol_ = marker.X;
    dropMarkerRow_ = marker.Y;
    InvalidateRect(CellRect(dropMarkerCol_, dropMarkerRow_), true);
  }
  return p;
}

int32_t TCustomHexEditor::DropPosition() {
  if (!dropMarkerVisible_) return -1;
  bool pane = inCharPane_;
  int32_t p = PositionAtCell(dropMarkerCol_, dropMarkerRow_);
  inCharPane_ = pane;
  return p;
}

void TCustomHexEditor::HideDropMarker() {
  dropMarkerVisible_ = false;
  Invalidate();
}

}  // namespace ostrel
