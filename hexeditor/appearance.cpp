// THexColors and the editor's appearance settings (their painting comes with the
// paint routine; here they are stored and repaint).
#include "hexeditor/custom_hex_editor.h"

namespace ostrel {

THexColors::THexColors(TCustomHexEditor* owner) : owner_(owner) {}

void THexColors::Set(Color& field, Color value) {
  if (field == value) return;
  field = value;
  Changed();
}

void THexColors::SetBackground(Color value) {
  if (background_ == value) return;
  background_ = value;
  if (owner_ != nullptr) owner_->SetColor(value);
  Changed();
}

void THexColors::Changed() {
  if (owner_ != nullptr) owner_->Invalidate();
}

void THexColors::AssignColors(const TPersistent* source) {
  auto* other = dynamic_cast<const THexColors*>(source);
  if (other == nullptr) return;
  SetBackground(other->background_);
  SetChangedText(other->changedText_);
  SetCursorFrame(other->cursorFrame_);
  SetOffset(other->offset_);
  SetOddColumn(other->oddColumn_);
  SetEvenColumn(other->evenColumn_);
  SetChangedBackground(other->changedBackground_);
  SetCurrentOffsetBackground(other->currentOffsetBackground_);
  SetCurrentOffset(other->currentOffset_);
  SetOffsetBackGround(other->offsetBackGround_);
  SetGrid(other->grid_);
}

void TCustomHexEditor::SetCaretKind(THexCaretKind value) {
  if (value == caretKind_) return;
  caretKind_ = value;
  if (!Focused()) return;
  RebuildCaret();
  PlaceCaret(-50, -50);
  Invalidate();
}

void TCustomHexEditor::SetFocusFrame(bool value) {
  if (value == focusFrame_) return;
  focusFrame_ = value;
  Invalidate();
}

void TCustomHexEditor::SetDrawGridLines(bool value) {
  if (value == drawGridLines_) return;
  drawGridLines_ = value;
  Invalidate();
}

void TCustomHexEditor::SetDrawGutter3D(bool value) {
  if (value == drawGutter3D_) return;
  drawGutter3D_ = value;
  Repaint();
}

void TCustomHexEditor::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  if (!Focused() && SelCount() > 0) Invalidate();
}

void TCustomHexEditor::SetGraySelectionIfNotFocused(bool value) {
  if (value == graySelectionIfNotFocused_) return;
  graySelectionIfNotFocused_ = value;
  if (!Focused() && SelCount() > 0 && !hideSelection_) Invalidate();
}

}  // namespace ostrel
