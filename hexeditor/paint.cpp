// The paint routine: the editor draws every cell itself. Four kinds of cells
// (corner, ruler, offset gutter, data) are drawn in blocks, each cell in the
// colours of its role: column groups, changed bytes, the caret's row and column,
// the selection and the focus; then the bands beside and below the cells and the
// edges of gutter and ruler.
#include <limits>
#include <string>

#include "hexeditor/custom_hex_editor.h"

namespace ostrel {

namespace {

using platform::Canvas;
using platform::Color;
using platform::Rect;

enum class CellKind { Corner, Ruler, Gutter, Data };

// One paint of one editor: what every cell needs to know, looked up once.
class Painter {
 public:
  Painter(TCustomHexEditor& editor, Canvas& canvas)
      : e_(editor),
        canvas_(canvas),
        colors_(editor.Colors()),
        focused_(editor.Focused()),
        caret_(editor.Current()),
        partnerCol_(editor.PartnerColumn(editor.Col())),
        dataSize_(editor.DataSize()),
        data_(editor.DataPointer()),
        lastCol_(editor.ColCount() - 1),
        hexCols_(editor.HexColumnCount()),
        charWidth_(editor.CharWidth()),
        gridLines_(editor.DrawGridLines()) {}

  void Paint(const Rect& dirty);

 private:
  void DrawCells(CellKind kind, int32_t col0, int32_t row0, int x0, int x1, int y0, int y1);
  void DrawCell(CellKind kind, int32_t col, int32_t row, const Rect& r);
  void DrawCellText(int32_t col, int32_t row, const Rect& r, Color fill, Color text, Color back,
                    const std::string& chars);
  void DrawGutterCell(int32_t row, const Rect& r);
  void DrawRulerCell(int32_t col, int32_t row, const Rect& r);
  void DrawDataCell(int32_t col, int32_t row, const Rect& r);
  void DrawDropMarker(const Rect& r, Color color);
  // The text colour of an unchanged byte: the font's in the character pane, the
  // column group's in the hex pane.
  Color TextColor(int32_t col, bool charCell) const {
    if (charCell) return e_.Font().Color();
    return ((col - 2) / e_.NibblesPerGroup()) % 2 == 0 ? colors_.OddColumn() : colors_.EvenColumn();
  }
  void GridLine(int x0, int y0, int x1, int y1) { canvas_.Line(x0, y0, x1, y1, colors_.Grid(), 1); }

  TCustomHexEditor& e_;
  Canvas& canvas_;
  const THexColors& colors_;
  const bool focused_;
  const TGridCoord caret_;
  const int32_t partnerCol_;
  const int32_t dataSize_;
  const uint8_t* const data_;
  const int32_t lastCol_;
  const int32_t hexCols_;
  const int charWidth_;
  const bool gridLines_;
};

void Painter::Paint(const Rect& dirty) {
  canvas_.SetFont(e_.Font().Spec());
  canvas_.FillRect(dirty, e_.Color());
  const TGridDrawInfo info = e_.CalcDrawInfo();
  const int fbh = info.Horz.FixedBoundary, gbh = info.Horz.GridBoundary, geh = info.Horz.GridExtent;
  const int fbv = info.Vert.FixedBoundary, gbv = info.Vert.GridBoundary, gev = info.Vert.GridExtent;
  const bool ruler = e_.ShowRuler();

  if (ruler) {
    DrawCells(CellKind::Corner, 0, 0, 0, fbh, 0, fbv);
    DrawCells(CellKind::Ruler, e_.LeftCol(), 0, fbh, gbh, 0, fbv);
  }
  DrawCells(CellKind::Gutter, 0, e_.TopRow(), 0, fbh, fbv, gbv);
  DrawCells(CellKind::Data, e_.LeftCol(), e_.TopRow(), fbh, gbh, fbv, gbv);

  const int top = e_.RowHeights(0) + e_.RowHeights(1);  // where the data rows begin
  const int gutter = e_.ColWidths(0);
  // The ruler band runs on to the right edge, the gutter band down to the bottom.
  if (gbh < geh) {
    canvas_.FillRect({gbh, 0, geh, gbv}, e_.Color());
    canvas_.FillRect({gbh, 0, geh, top}, colors_.OffsetBackGround());
  }
  if (gbv < gev) {
    canvas_.FillRect({gutter + 1, gbv, geh, gev}, e_.Color());
    canvas_.FillRect({0, gbv, gutter, gev}, colors_.OffsetBackGround());
  }

  const bool gutter3D = e_.DrawGutter3D();
  if (gutter != 0) {
    if (gutter3D) {
      canvas_.Line(gutter, top, gutter, gev, clBtnShadow, 1);
      canvas_.Line(gutter - 1, top, gutter - 1, gev, clBtnHighlight, 1);
    } else if (gridLines_) {
      GridLine(gutter - 1, top, gutter - 1, gev);
    }
  }
  if (ruler) {
    if (gutter3D) {
      canvas_.Line(gutter - 1, top - 1, geh, top - 1, clBtnShadow, 1);
      canvas_.Line(gutter - 1, top - 2, geh, top - 2, clBtnHighlight, 1);
    } else if (gridLines_) {
      GridLine(gutter - 1, top - 1, geh, top - 1);
    }
  }
}

// Cells from (col0, row0) on, as far as the pixel bounds reach; only those with a
// width that lie in the clipping region are drawn.
void Painter::DrawCells(CellKind kind, int32_t col0, int32_t row0, int x0, int x1, int y0,
                        int y1) {
  const int32_t rows = e_.RowCount(), cols = e_.ColCount();
  for (int32_t row = row0, y = y0; y < y1 && row < rows; ++row) {
    const int height = e_.RowHeights(row);
    // Rows outside the clipping region are skipped whole.
    const Rect band{x0, y, std::numeric_limits<int>::max(), y + height};
    if (canvas_.RectVisible(band)) {
      for (int32_t col = col0, x = x0; x < x1 && col < cols; ++col) {
        const int width = e_.ColWidths(col);
        const Rect r{x, y, x + width, y + height};
        if (width > 0 && canvas_.RectVisible(r)) DrawCell(kind, col, row, r);
        x += width;
      }
    }
    y += height;
  }
}

void Painter::DrawCell(CellKind kind, int32_t col, int32_t row, const Rect& r) {
  switch (kind) {
    case CellKind::Corner:
      canvas_.FillRect(r, colors_.OffsetBackGround());
      return;
    case CellKind::Ruler:
      DrawRulerCell(col, row, r);
      return;
    case CellKind::Gutter:
      if (col == 0) DrawGutterCell(row, r);
      else if (gridLines_) GridLine(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
      return;
    case CellKind::Data:
      if (col == hexCols_ + 2) {
        if (gridLines_) GridLine(r.Left, r.Top, r.Left, r.Bottom - 1);
      } else {
        DrawDataCell(col, row, r);
      }
      if (gridLines_) GridLine(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
      return;
  }
}

void Painter::DrawCellText(int32_t col, int32_t row, const Rect& r, Color fill, Color text,
                           Color back, const std::string& chars) {
  canvas_.FillRect(r, fill);
  if (col == 0) {
    canvas_.TextOutClipped(r.Right - canvas_.TextWidth(chars) - 4, r.Top, r, chars, text, back);
  } else {
    const Rect box{r.Left, r.Top, r.Left + charWidth_, r.Bottom};
    canvas_.TextOutClipped(r.Left, r.Top, box, chars, text, back);
  }
  if (e_.DropMarkerVisible() && col == e_.DropMarkerCol() && row == e_.DropMarkerRow())
    DrawDropMarker(r, text);
}

// A bar two pixels wide down the cell's left edge.
void Painter::DrawDropMarker(const Rect& r, Color color) {
  canvas_.Line(r.Left + 1, r.Top + 1, r.Left + 1, r.Bottom - 1, color, 2);
}

void Painter::DrawGutterCell(int32_t row, const Rect& r) {
  const bool caretRow = row == caret_.Y;
  const Color back = caretRow ? colors_.CurrentOffsetBackground() : colors_.OffsetBackGround();
  const Color text = caretRow ? colors_.CurrentOffset() : colors_.Offset();
  const int64_t first = int64_t{row - 2} * e_.BytesPerRow();
  DrawCellText(0, row, r, back, text, back, e_.FormatOffset(static_cast<uint32_t>(first)));
  // A later bookmark on the same row covers an earlier one.
  const THexBookmarks& marks = e_.Bookmarks();
  for (int i = 0; i < 10; ++i) {
    const THexBookmark& mark = marks[static_cast<size_t>(i)];
    if (mark.Position < 0 || mark.Position / e_.BytesPerRow() != row - 2) continue;
    e_.BookmarkImages().Draw(canvas_, r.Left + 3, r.Top + (r.Bottom - r.Top - 10) / 2,
                             i + 10 * mark.CharPane);
  }
}

void Painter::DrawRulerCell(int32_t col, int32_t row, const Rect& r) {
  const char* digits = e_.HexDigits();
  std::string text;
  if (col == hexCols_ + 2) {
    text = "  ";
  } else if (col > hexCols_ + 2) {
    text = digits[(col - hexCols_ - 3) % 16];
  } else {
    const int32_t k = (col - 2) / 2;
    text = digits[col % 2 == 0 ? (k / 16) % 16 : k % 16];
  }
  const bool caretCol = col == caret_.X;
  const Color back = caretCol ? colors_.CurrentOffsetBackground() : colors_.OffsetBackGround();
  const Color color = caretCol ? colors_.CurrentOffset() : colors_.Offset();
  DrawCellText(col, row, r, colors_.OffsetBackGround(), color, back, text);
}

void Painter::DrawDataCell(int32_t col, int32_t row, const Rect& r) {
  if (focused_ && col == caret_.X && row == caret_.Y) e_.PlaceCaret(r.Left, r.Top);
  const int32_t p = e_.PositionAtCell(col, row);
  const bool charCell = e_.InCharPaneFlag();
  if (p < dataSize_) {
    const uint8_t byte = data_[p];
    std::string text(1, '\0');
    if (charCell) {
      text[0] = static_cast<char>(e_.ByteToChar(byte));
    } else {
      const bool high = (col - 2) % 2 == (e_.SwapNibbles() ? 1 : 0);
      text[0] = e_.HexDigits()[high ? byte >> 4 : byte & 0x0F];
    }
    Color fill = colors_.Background(), color = TextColor(col, charCell), back = fill;
    if (e_.IsByteModified(p)) {
      color = colors_.ChangedText();
      back = colors_.ChangedBackground();
    }
    if (e_.SelAnchor() != -1 && p >= e_.SelFirst() && p <= e_.SelLast() &&
        (!e_.HideSelection() || focused_)) {
      // The fill runs on through the gap after a column group, but not after the
      // last selected byte nor into the margins at the end of either pane.
      if (col != lastCol_ && col != hexCols_ + 1 && p != e_.SelLast()) fill = InvertColor(fill);
      back = InvertColor(back);
      color = InvertColor(color);
      if (!focused_ && e_.GraySelectionIfNotFocused()) {
        back = GrayColor(back);
        color = GrayColor(color);
      }
    }
    DrawCellText(col, row, r, fill, color, back, text);
  } else if (p == dataSize_ && e_.DropMarkerVisible() && col == e_.DropMarkerCol() &&
             row == e_.DropMarkerRow()) {
    // A drop at the end: the append position shows the marker on its empty cell.
    DrawDropMarker(r, TextColor(col, charCell));
  }
  if (row == caret_.Y && focused_ && col == partnerCol_) {
    const Rect frame{r.Left, r.Top, r.Left + charWidth_, r.Bottom - 1};
    if (e_.FocusFrame()) canvas_.FocusRect(frame);
    else canvas_.FrameRect(frame, colors_.CursorFrame());
  }
  if (gridLines_ && col == lastCol_) GridLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
}

}  // namespace

void TCustomHexEditor::Paint(platform::Canvas& canvas, const platform::Rect& dirty) {
  // Painting maps cells to positions; the caret's pane flag stays as it was.
  const bool inCharPane = inCharPane_;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{inCharPane_, inCharPane};
  Painter(*this, canvas).Paint(dirty);
}

}  // namespace ostrel
