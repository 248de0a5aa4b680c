// The editor's appearance settings: each is stored and repaints what it changes
// (the paint routine, paint.cpp, reads them).
#include "hexeditor/custom_hex_editor.h"

namespace ostrel {

// An unfocused editor only stores the new kind; only a focused one rebuilds its caret.
void TCustomHexEditor::SetCaretKind(THexCaretKind value) {
  if (value == caretKind_) return;
  caretKind_ = value;
  if (!Focused()) return;
  RebuildCaret();
  // (-50, -50) puts the rebuilt caret outside the client area.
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
  // Repaint, unlike Invalidate, redraws at once.
  Repaint();
}

void TCustomHexEditor::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  // The change shows only for a non-empty selection while the editor lacks the focus.
  if (!Focused() && SelCount() > 0) Invalidate();
}

void TCustomHexEditor::SetGraySelectionIfNotFocused(bool value) {
  if (value == graySelectionIfNotFocused_) return;
  graySelectionIfNotFocused_ = value;
  // The grey shows only for an unfocused, non-empty selection that is not hidden.
  if (!Focused() && SelCount() > 0 && !hideSelection_) Invalidate();
}

}  // namespace ostrel
