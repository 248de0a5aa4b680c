// TCustomGrid: cells are laid edge to edge (the grid draws no lines). Row heights
// are kept as a default plus the rows that differ, so that a grid of millions of
// rows costs nothing per row; every pixel sum over rows is computed from them.
#include "vcl/custom_grid.h"

#include <algorithm>
#include <limits>

#include "vcl/exceptions.h"

namespace ostrel {

namespace {
constexpr char kIndexOutOfRange[] = "Grid index out of range";
constexpr char kFixedColTooBig[] = "Fixed column count must be less than column count";
constexpr char kFixedRowTooBig[] = "Fixed row count must be less than row count";

// A negative width or height (one may come from a script) is an empty cell, so
// that every pixel sum stays a sum of non-negative sizes.
int CellSize(int size) { return std::max(size, 0); }
}  // namespace

// Column widths are kept one per column from the start. Font changes are routed to FontChanged.
TCustomGrid::TCustomGrid() : colWidths_(static_cast<size_t>(colCount_), defaultColWidth_) {
  font_.OnChange = [this] { FontChanged(); };
}

// ---- window -----------------------------------------------------------------

void TCustomGrid::AttachWindow(platform::WindowServices* window) {
  // window_ falls back to nullWindow_ instead of null, so the other methods call it without
  // checking for null. The old window's state is destroyed before the switch.
  if (window_->HandleAllocated()) DestroyWnd();
  window_ = window != nullptr ? window : &nullWindow_;
  if (window_->HandleAllocated()) {
    CreateWnd();
    UpdateScrollBars();
  }
}

// ---- counts -------------------------------------------------------------------

void TCustomGrid::SetColCount(int32_t value) {
  // Counts below 1 become 1. The fixed count is pulled below the new count so that at least one
  // scrolled column remains: a value of 3 with fixedCols_ 5 gives fixedCols_ 2.
  if (value < 1) value = 1;
  if (value == colCount_) return;
  if (value <= fixedCols_) fixedCols_ = value - 1;
  colCount_ = value;
  // Added columns get the default width; cut-off columns lose their widths.
  colWidths_.resize(static_cast<size_t>(value), defaultColWidth_);
  ClampAfterResize();
}

void TCustomGrid::SetRowCount(int32_t value) {
  if (value < 1) value = 1;
  if (value == rowCount_) return;
  if (value <= fixedRows_) fixedRows_ = value - 1;
  rowCount_ = value;
  // Stored heights of rows at or beyond the new count are dropped, so rows added again later start
  // at the default height.
  rowHeights_.erase(rowHeights_.lower_bound(value), rowHeights_.end());
  ClampAfterResize();
}

void TCustomGrid::SetFixedCols(int32_t value) {
  // Unlike the counts, which are clamped, a bad fixed count raises.
  if (value < 0) throw EInvalidGridOperation(kIndexOutOfRange);
  if (value >= colCount_) throw EInvalidGridOperation(kFixedColTooBig);
  if (value == fixedCols_) return;
  fixedCols_ = value;
  // Current cell, anchor and top-left all jump to the first scrolled column, wherever they were
  // before.
  current_.X = anchor_.X = topLeft_.X = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int32_t value) {
  if (value < 0) throw EInvalidGridOperation(kIndexOutOfRange);
  if (value >= rowCount_) throw EInvalidGridOperation(kFixedRowTooBig);
  if (value == fixedRows_) return;
  fixedRows_ = value;
  current_.Y = anchor_.Y = topLeft_.Y = value;
  UpdateScrollBars();
  Invalidate();
}

// Runs after every change of a count or size. It keeps the current cell and the anchor inside the
// counts, and keeps the top-left between the first scrolled cell and MaxTopLeft, which depends on
// the new sizes.
void TCustomGrid::ClampAfterResize() {
  current_.X = std::min(current_.X, colCount_ - 1);
  current_.Y = std::min(current_.Y, rowCount_ - 1);
  anchor_.X = std::min(anchor_.X, colCount_ - 1);
  anchor_.Y = std::min(anchor_.Y, rowCount_ - 1);
  // MaxTopLeft never returns less than the fixed count, which keeps std::clamp's lower bound at or
  // below its upper bound.
  TGridCoord topLeft{std::clamp(topLeft_.X, fixedCols_, MaxTopLeft(false)),
                     std::clamp(topLeft_.Y, fixedRows_, MaxTopLeft(true))};
  if (topLeft == topLeft_) {
    UpdateScrollBars();
    Invalidate();
  } else {
    // SetTopLeft invalidates and updates the scroll bars itself, so this branch needs no further
    // call.
    SetTopLeft(topLeft);
  }
}

// ---- sizes ------------------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(int value) {
  value = CellSize(value);
  if (value == defaultColWidth_) return;
  defaultColWidth_ = value;
  // Individually set widths are overwritten too.
  std::fill(colWidths_.begin(), colWidths_.end(), value);
  ClampAfterResize();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  value = CellSize(value);
  if (value == defaultRowHeight_) return;
  defaultRowHeight_ = value;
  // Emptying the map puts every row back to the new default height.
  rowHeights_.clear();
  ClampAfterResize();
}

int TCustomGrid::ColWidths(int32_t col) const {
  // An index outside the columns gives the default instead of raising, so AxisExtent can be asked
  // about any index.
  if (col < 0 || col >= colCount_) return defaultColWidth_;
  return colWidths_[static_cast<size_t>(col)];
}

void TCustomGrid::SetColWidths(int32_t col, int width) {
  if (col < 0 || col >= colCount_) throw EInvalidGridOperation(kIndexOutOfRange);
  width = CellSize(width);
  if (colWidths_[static_cast<size_t>(col)] == width) return;
  colWidths_[static_cast<size_t>(col)] = width;
  ClampAfterResize();
}

int TCustomGrid::RowHeights(int32_t row) const {
  auto it = rowHeights_.find(row);
  return it != rowHeights_.end() ? it->second : defaultRowHeight_;
}

void TCustomGrid::SetRowHeights(int32_t row, int height) {
  if (row < 0 || row >= rowCount_) throw EInvalidGridOperation(kIndexOutOfRange);
  height = CellSize(height);
  if (RowHeights(row) == height) return;
  // A row at the default height is represented by having no entry, which keeps the map sparse.
  if (height == defaultRowHeight_) rowHeights_.erase(row);
  else rowHeights_[row] = height;
  ClampAfterResize();
}

// ---- axis arithmetic -----------------------------------------------------------------

int TCustomGrid::AxisExtent(bool vertical, int32_t index) const {
  return vertical ? RowHeights(index) : ColWidths(index);
}

// Pixels covered by the cells from .. to - 1 of an axis.
int64_t TCustomGrid::AxisSpan(bool vertical, int32_t from, int32_t to) const {
  if (to <= from) return 0;
  if (!vertical) {
    int64_t sum = 0;
    // Columns are summed one by one from the vector, since every width is stored.
    for (int32_t c = from; c < to; ++c) sum += colWidths_[static_cast<size_t>(c)];
    return sum;
  }
  // Starts from the row count times the default height and corrects for each stored row. For
  // example, rows 0 to 9 at default 20 with row 3 at 50 give 10 * 20 + (50 - 20) = 230. int64_t
  // holds sums over millions of rows.
  int64_t sum = int64_t{to - from} * defaultRowHeight_;
  for (auto it = rowHeights_.lower_bound(from); it != rowHeights_.end() && it->first < to; ++it)
    sum += it->second - defaultRowHeight_;
  return sum;
}

int TCustomGrid::FixedExtent(bool vertical) const {
  int64_t span = AxisSpan(vertical, 0, vertical ? fixedRows_ : fixedCols_);
  // Capped at the largest int so the result fits the return type.
  return static_cast<int>(std::min<int64_t>(span, std::numeric_limits<int>::max()));
}

int TCustomGrid::ClientExtent(bool vertical) const {
  platform::Rect r = window_->ClientRect();
  return vertical ? r.Height() : r.Width();
}

int32_t TCustomGrid::AxisCount(bool vertical) const { return vertical ? rowCount_ : colCount_; }

int32_t TCustomGrid::AxisFixed(bool vertical) const { return vertical ? fixedRows_ : fixedCols_; }

// The smallest first cell from which cells first .. last fit in `space` pixels; `last`
// itself when even it alone does not fit.
int32_t TCustomGrid::FirstThatFits(bool vertical, int32_t lowest, int32_t last,
                                   int64_t space) const {
  // The span from mid to last shrinks as mid grows, which is what makes bisection possible. For
  // example, width 50 everywhere, last 9 and space 120: starting at 8 spans 100 and fits, starting
  // at 7 spans 150 and does not, so the result is 8.
  if (AxisSpan(vertical, lowest, last + 1) <= space) return lowest;
  int32_t lo = lowest, hi = last;  // the answer lies in (lo, hi]
  while (hi - lo > 1) {
    int32_t mid = lo + (hi - lo) / 2;
    if (AxisSpan(vertical, mid, last + 1) <= space) hi = mid;
    else lo = mid;
  }
  return hi;
}

int32_t TCustomGrid::MaxTopLeft(bool vertical) const {
  int32_t count = AxisCount(vertical), fixed = AxisFixed(vertical);
  if (count <= fixed) return fixed;
  // The space goes negative when the fixed cells are wider than the client area; FirstThatFits
  // then returns the last cell.
  int64_t space = int64_t{ClientExtent(vertical)} - FixedExtent(vertical);
  return std::max(fixed, FirstThatFits(vertical, fixed, count - 1, space));
}

TGridAxisDrawInfo TCustomGrid::CalcAxis(bool vertical) const {
  TGridAxisDrawInfo info;
  int32_t count = AxisCount(vertical);
  info.GridCellCount = count;
  info.GridExtent = ClientExtent(vertical);
  info.FixedBoundary = FixedExtent(vertical);
  info.FirstGridCell = vertical ? topLeft_.Y : topLeft_.X;
  int64_t space = int64_t{info.GridExtent} - info.FixedBoundary;
  int64_t total = AxisSpan(vertical, info.FirstGridCell, count);
  // GridBoundary is where the drawn cells end, but never beyond the client edge.
  info.GridBoundary = static_cast<int>(std::min<int64_t>(info.FixedBoundary + total, info.GridExtent));
  // The last cell that ends within the view; the first scrolled cell counts even
  // when it is cut.
  int32_t lo = info.FirstGridCell, hi = count;  // cells lo .. x - 1 fit for x <= lo
  // When everything from the first scrolled cell on fits, the last cell is fully visible and no
  // search is needed.
  if (AxisSpan(vertical, lo, count) <= space) {
    info.LastFullVisibleCell = count - 1;
  } else {
    while (hi - lo > 1) {  // the first x whose span [first, x) exceeds space lies in (lo, hi]
      int32_t mid = lo + (hi - lo) / 2;
      if (AxisSpan(vertical, info.FirstGridCell, mid) <= space) lo = mid;
      else hi = mid;
    }
    // hi is the first x whose span [first, x) exceeds the space, so cell hi - 1 crosses the edge
    // and hi - 2 is the last that ends inside. For example, first 2, widths 30, space 100: [2, 5)
    // is 90 and fits, [2, 6) is 120 and does not, so hi is 6 and the result is 4.
    info.LastFullVisibleCell = std::max(info.FirstGridCell, hi - 2);
  }
  return info;
}

TGridDrawInfo TCustomGrid::CalcDrawInfo() const { return {CalcAxis(false), CalcAxis(true)}; }

int32_t TCustomGrid::VisibleColCount() const {
  TGridAxisDrawInfo a = CalcAxis(false);
  // At least 1, even when no cell fits wholly.
  return std::max(1, a.LastFullVisibleCell - a.FirstGridCell + 1);
}

int32_t TCustomGrid::VisibleRowCount() const {
  TGridAxisDrawInfo a = CalcAxis(true);
  return std::max(1, a.LastFullVisibleCell - a.FirstGridCell + 1);
}

// ---- scrolling -----------------------------------------------------------------------

void TCustomGrid::SetLeftCol(int32_t col) {
  // Clamped to the valid range, so callers may pass any column.
  SetTopLeft({std::clamp(col, fixedCols_, MaxTopLeft(false)), topLeft_.Y});
}

void TCustomGrid::SetTopRow(int32_t row) {
  SetTopLeft({topLeft_.X, std::clamp(row, fixedRows_, MaxTopLeft(true))});
}

void TCustomGrid::SetTopLeft(TGridCoord topLeft) {
  if (topLeft == topLeft_) return;
  // topLeft_ is stored before Invalidate and UpdateScrollBars read it, and the event comes last so
  // its handler sees the final state.
  topLeft_ = topLeft;
  Invalidate();
  UpdateScrollBars();
  TopLeftChanged();
}

// For each axis in turn, a fixed cell needs no scrolling. A cell before the first shown becomes
// the first, and a cell that ends past the view moves the first forward to the smallest start that
// keeps it wholly visible. Both axes are settled before a single SetTopLeft.
void TCustomGrid::ClampInView(TGridCoord cell) {
  TGridCoord topLeft = topLeft_;
  for (bool vertical : {false, true}) {
    int32_t index = vertical ? cell.Y : cell.X;
    int32_t& first = vertical ? topLeft.Y : topLeft.X;
    if (index < AxisFixed(vertical)) continue;
    int64_t space = int64_t{ClientExtent(vertical)} - FixedExtent(vertical);
    if (index < first) first = index;
    else if (AxisSpan(vertical, first, index + 1) > space)
      first = FirstThatFits(vertical, first, index, space);
    first = std::clamp(first, AxisFixed(vertical), MaxTopLeft(vertical));
  }
  SetTopLeft(topLeft);
}

void TCustomGrid::UpdateScrollBars() {
  if (!window_->HandleAllocated()) return;
  // Scroll positions count from the first scrolled cell: the range runs 0 to count - fixed - 1 and
  // the page is the number of visible cells.
  window_->SetScrollInfo(false, 0, colCount_ - fixedCols_ - 1, VisibleColCount(),
                         topLeft_.X - fixedCols_);
  window_->SetScrollInfo(true, 0, rowCount_ - fixedRows_ - 1, VisibleRowCount(),
                         topLeft_.Y - fixedRows_);
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::Click() {
  if (OnClick) OnClick(this);
}

// ---- current cell ----------------------------------------------------------------------

bool TCustomGrid::AcceptCell(int32_t, int32_t) { return true; }

void TCustomGrid::FocusCell(int32_t col, int32_t row, bool moveAnchor) {
  MoveCurrent(col, row, moveAnchor, true);
}

void TCustomGrid::MoveCurrent(int32_t col, int32_t row, bool moveAnchor, bool show) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
    throw EInvalidGridOperation(kIndexOutOfRange);
  // AcceptCell can veto the move; the range check before it raises regardless.
  if (!AcceptCell(col, row)) return;
  TGridCoord old = current_;
  current_ = {col, row};
  if (moveAnchor) anchor_ = current_;
  if (show) ClampInView(current_);
  // Both the old and the new cell are invalidated so that each is redrawn.
  if (!(old == current_)) InvalidateCell(old.X, old.Y);
  InvalidateCell(col, row);
}

// ---- geometry --------------------------------------------------------------------------

// The visible pixel range [start, end) of the cells lo .. hi on one axis; false when
// none of them is visible.
bool TCustomGrid::AxisRange(bool vertical, int32_t lo, int32_t hi, int& start, int& end) const {
  // Fixed cells lie at their sum from cell 0. Scrolled cells lie at the fixed extent plus their
  // span from the top-left cell. Scrolled cells before the top-left are out of view, so the
  // scrolled part starts at max(lo, first).
  int32_t count = AxisCount(vertical), fixed = AxisFixed(vertical);
  lo = std::max(lo, 0);
  hi = std::min(hi, count - 1);
  if (lo > hi) return false;
  int extent = ClientExtent(vertical);
  int64_t s = -1, e = -1;
  if (lo < fixed) {
    s = AxisSpan(vertical, 0, lo);
    e = AxisSpan(vertical, 0, std::min(hi, fixed - 1) + 1);
  }
  int32_t first = vertical ? topLeft_.Y : topLeft_.X;
  int32_t a = std::max(lo, first);
  if (hi >= fixed && a <= hi) {
    int64_t fixedEnd = FixedExtent(vertical);
    int64_t scrolledStart = fixedEnd + AxisSpan(vertical, first, a);
    // A scrolled part that begins at or beyond the view's end adds nothing.
    if (scrolledStart < extent) {
      if (s < 0) s = scrolledStart;
      // Only the part up to the view's end matters; cap the sum there.
      int64_t maxSpan = extent - fixedEnd;
      int64_t span = AxisSpan(vertical, first, hi + 1);
      e = fixedEnd + std::min(span, maxSpan);
    }
  }
  // s still -1 means neither part is visible.
  if (s < 0 || s >= extent) return false;
  start = static_cast<int>(s);
  end = static_cast<int>(std::min<int64_t>(e, extent));
  return true;
}

platform::Rect TCustomGrid::BoxRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  platform::Rect r;
  // Swapping lets callers give the corners in any order.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (!AxisRange(false, left, right, r.Left, r.Right) ||
      !AxisRange(true, top, bottom, r.Top, r.Bottom))
    return {};
  return r;
}

platform::Rect TCustomGrid::CellRect(int32_t col, int32_t row) const {
  return BoxRect(col, row, col, row);
}

// The cell of an axis under pixel p; -1 when there is none.
int32_t TCustomGrid::AxisCellAt(bool vertical, int p) const {
  TGridAxisDrawInfo a = CalcAxis(vertical);
  // A pixel before 0 or past the drawn cells hits no cell.
  if (p < 0 || p >= a.GridBoundary) return -1;
  int32_t fixed = AxisFixed(vertical);
  if (p < a.FixedBoundary) {
    int64_t x = 0;
    // The fixed cells are walked one by one, adding each size until p lies inside.
    for (int32_t i = 0; i < fixed; ++i) {
      x += AxisExtent(vertical, i);
      if (p < x) return i;
    }
    return -1;
  }
  // The first cell whose end lies beyond p.
  int64_t offset = p - a.FixedBoundary;
  int32_t lo = a.FirstGridCell, hi = a.GridCellCount;  // answer in [lo, hi)
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    // Binary search for the first cell whose end lies past the offset. For example, first 2,
    // widths 30, offset 45: [2, 3) is 30, not past it; [2, 4) is 60, past it; so the cell is 3.
    if (AxisSpan(vertical, a.FirstGridCell, mid + 1) > offset) hi = mid;
    else lo = mid + 1;
  }
  return lo < a.GridCellCount ? lo : -1;
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
  TGridCoord cell{AxisCellAt(false, x), AxisCellAt(true, y)};
  // Both axes must hit a cell; otherwise both coordinates are -1.
  if (cell.X < 0 || cell.Y < 0) return {-1, -1};
  return cell;
}

// ---- invalidation -----------------------------------------------------------------------

void TCustomGrid::Invalidate() {
  if (window_->HandleAllocated()) window_->Invalidate(nullptr, false);
}

void TCustomGrid::Repaint() {
  if (!window_->HandleAllocated()) return;
  window_->Invalidate(nullptr, false);
  // Update paints the invalidated area at once instead of waiting for the message loop.
  window_->Update();
}

void TCustomGrid::InvalidateRect(const platform::Rect& r, bool erase) {
  if (window_->HandleAllocated() && !r.Empty()) window_->Invalidate(&r, erase);
}

void TCustomGrid::InvalidateCell(int32_t col, int32_t row) {
  InvalidateRect(CellRect(col, row), false);
}

void TCustomGrid::InvalidateBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                bool erase) {
  InvalidateRect(BoxRect(left, top, right, bottom), erase);
}

// ---- properties ------------------------------------------------------------------------

void TCustomGrid::SetColor(platform::Color value) {
  if (value == color_) return;
  color_ = value;
  Invalidate();
}

void TCustomGrid::SetVisible(bool value) {
  visible_ = value;
  // The value is stored even without a control, and it is passed on even when unchanged.
  if (control_) control_->SetVisible(value);
}

void TCustomGrid::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (control_) control_->SetEnabled(value);
  Invalidate();
}

void TCustomGrid::SetCursor(platform::CursorShape shape) {
  cursor_ = shape;
  window_->SetCursor(shape);
}

// ---- mouse selecting state -----------------------------------------------------------------

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Only a single press of the left button starts selecting; double clicks are ignored.
  if (button != mbLeft || (shift & ssDouble)) return;
  TGridCoord cell = MouseCoord(x, y);
  // Fixed cells are ignored, and so is a miss, since its -1 is below any fixed count.
  if (cell.X < fixedCols_ || cell.Y < fixedRows_) return;
  if (!window_->Focused()) window_->SetFocus();
  // The window may refuse focus; selecting then does not start.
  if (!window_->Focused()) return;
  selecting_ = true;
  // The timer drives TimerTick, which scrolls while the button is held outside the scrolled area.
  window_->StartTimer(kSelectTimerId, kSelectTimerMs);
  MoveCurrent(cell.X, cell.Y, true, true);
}

void TCustomGrid::MouseMove(TShiftState, int x, int y) {
  if (!selecting_) return;
  TGridCoord cell = MouseCoord(x, y);
  if (cell.X < fixedCols_ || cell.Y < fixedRows_ || cell == current_) return;
  // Passing false for show moves the cell without scrolling it into view; scrolling while dragging
  // is left to TimerTick.
  MoveCurrent(cell.X, cell.Y, true, false);
}

void TCustomGrid::MouseUp(TMouseButton, TShiftState, int, int) {
  if (!selecting_) return;
  selecting_ = false;
  window_->StopTimer(kSelectTimerId);
}

void TCustomGrid::TimerTick(int x, int y) {
  if (!selecting_) return;
  TGridDrawInfo info = CalcDrawInfo();
  TGridCoord topLeft = topLeft_;
  // A pointer left of the scrolled area scrolls back one column per tick; one at or past the drawn
  // cells' right end scrolls forward one. Rows work the same way.
  if (x < info.Horz.FixedBoundary) topLeft.X = topLeft_.X - 1;
  else if (x >= info.Horz.GridBoundary) topLeft.X = topLeft_.X + 1;
  if (y < info.Vert.FixedBoundary) topLeft.Y = topLeft_.Y - 1;
  else if (y >= info.Vert.GridBoundary) topLeft.Y = topLeft_.Y + 1;
  if (topLeft == topLeft_) return;
  // Clamped to the valid range, so scrolling stops at either end.
  SetTopLeft({std::clamp(topLeft.X, fixedCols_, MaxTopLeft(false)),
              std::clamp(topLeft.Y, fixedRows_, MaxTopLeft(true))});
  // The current cell follows to the scrolled area's edge nearest the pointer.
  info = CalcDrawInfo();
  // The pointer is pulled into the scrolled area so that MouseCoord finds the edge cell. The max
  // keeps the upper bound from falling below FixedBoundary when no scrolled cell is drawn, which
  // std::clamp needs.
  int cx = std::clamp(x, info.Horz.FixedBoundary, std::max(info.Horz.FixedBoundary, info.Horz.GridBoundary - 1));
  int cy = std::clamp(y, info.Vert.FixedBoundary, std::max(info.Vert.FixedBoundary, info.Vert.GridBoundary - 1));
  TGridCoord cell = MouseCoord(cx, cy);
  if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && !(cell == current_))
    MoveCurrent(cell.X, cell.Y, true, false);
}

}  // namespace ostrel
