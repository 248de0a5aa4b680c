// TCustomHexEditor construction, destruction, the change notification, window and
// font reactions, and the busy cursor.
#include "hexeditor/custom_hex_editor.h"

namespace ostrel {

TCustomHexEditor::TCustomHexEditor() {
  // The state record in constructor order (the members' initialisers hold the
  // plain values; these are the ones that need a setter or an object).
  SetHexLowerCase(false);  // stored true first, so the digit table gets built
  SetDoubleBuffered(true);
  ParseOffsetFormat(offsetFormat_, kDefaultOffsetFormat, bytesPerRow_, BytesPerColumn());
  bookmarkImages_.Masked = true;
  bookmarkImages_.BkColor = clBlack;
  SetOptions(goThumbTracking);
  SetDefaultDrawing(false);
  colors_ = std::make_unique<THexColors>(this);
  SetParentColor(false);
  undo_ = std::make_unique<THexUndoStorage>(*this);
  SetColor(colors_->Background());
  Font().SetName("Courier New");
  Font().SetSize(11);
  SetBorderStyle(TBorderStyle::bsSingle);
  SetCtl3D(false);
  SetCursor(platform::CursorShape::IBeam);
  SetDefaultColWidth(0);
  SetDefaultRowHeight(0);
  SetColCount(3 * bytesPerRow_ + 3);
  SetRowCount(3);
  // The caret starts on the first data cell even before the first layout.
  SetFixedCols(2);
  SetFixedRows(2);
  SetRowHeights(0, 0);
  SetRowHeights(1, 0);
  hexColumnCount_ = 2 * bytesPerRow_;
  // Loading the icons fires the bitmap's change handler, which builds the images.
  bookmarkBitmap_.OnChange = [this] { BookmarkBitmapChanged(); };
  SetBookmarkBitmap(nullptr);
}

TCustomHexEditor::~TCustomHexEditor() {
  bookmarkBitmap_.OnChange = nullptr;
  data_.Clear();
  undo_->Reset(true);
}

void TCustomHexEditor::Changed() {
  if (OnChange) OnChange(this);
}

void TCustomHexEditor::CreateWnd() {
  if (windowCreatedOnce_) return;
  windowCreatedOnce_ = true;
  NewFile(kUntitledName);
}

void TCustomHexEditor::FontChanged() {
  if (!HandleAllocated()) return;
  RecalcColumnWidths();
  if (Focused()) {
    RebuildCaret();
    PlaceCaretAtCurrentCell();  // a new caret starts at the window's corner
  }
  // A change that keeps the cells' size (the colour, the name in other letter
  // case) changes no column width, which would have repainted the cells.
  Invalidate();
}

void TCustomHexEditor::PushBusyCursor() {
  cursorStack_.push_back(Cursor());
  SetCursor(platform::CursorShape::HourGlass);
}

void TCustomHexEditor::PopCursor() {
  if (cursorStack_.empty()) return;
  platform::CursorShape shape = cursorStack_.back();
  cursorStack_.pop_back();
  SetCursor(shape);
}

}  // namespace ostrel
