// Dragging the selection out of the editor with OLE, and the drop target that
// lets data be dropped in, registered for the editor's window while OleDragDrop
// is on.
#include <cstdlib>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

void THexEditorEx::SetOleDragDrop(bool value) {
  if (value == oleDragDrop_) return;
  oleDragDrop_ = value;
  // Without a window the target is registered when the window is made.
  if (dropTarget_ && (HandleAllocated() || !value)) {
    if (value) Exchange();
    dropTarget_->SetActive(value);
  }
}

void THexEditorEx::CreateWnd() {
  TCustomHexEditor::CreateWnd();
  announced_ = AccessibleView();  // clients hear of changes from here on
  if (!dropTarget_) return;
  if (oleDragDrop_) Exchange();
  dropTarget_->SetActive(oleDragDrop_);
}

void THexEditorEx::DestroyWnd() {
  accessible_.reset();  // clients that still hold it find it disconnected
  if (dropTarget_) dropTarget_->SetActive(false);
  TCustomHexEditor::DestroyWnd();
}

void THexEditorEx::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomHexEditor::MouseDown(button, shift, x, y);
  if (!oleDragDrop_) return;
  // Where the press happened decides, not where the pointer is by the time the
  // message is handled.
  if (button == mbLeft && IsPointOverSelection(x, y) && !ExtendingSelection()) {
    dragPending_ = true;
    dragging_ = false;
    dragOrigin_ = {x, y};
  }
}

void THexEditorEx::MouseMove(TShiftState shift, int x, int y) {
  TCustomHexEditor::MouseMove(shift, x, y);
  if (!oleDragDrop_ || !(shift & ssLeft) || dragging_ || !dragPending_) return;
  if (std::abs(x - dragOrigin_.X) < kDragThreshold && std::abs(y - dragOrigin_.Y) < kDragThreshold) {
    return;
  }
  if (IsPointOverSelection(x, y) && !ExtendingSelection()) StartDrag();
}

void THexEditorEx::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomHexEditor::MouseUp(button, shift, x, y);
  if (dragging_) dragging_ = dragPending_ = false;
}

void THexEditorEx::StartDrag() {
  dragPending_ = false;
  dragging_ = true;
  movedWithinSelf_ = false;
  CancelPendingSelectionClick();  // the release ends the drag, not a click
  // Whatever happens, the editor is idle again afterwards.
  struct EndOfDrag {
    THexEditorEx& editor;
    ~EndOfDrag() {
      editor.dragging_ = false;
      editor.movedWithinSelf_ = false;
      editor.HideDropMarker();
    }
  } end{*this};
  TDataExchange& exchange = Exchange();
  TDragOutcome outcome = exchange.DoDragDrop(exchange.NewDataObject(SelectionSnapshot()));
  if (!outcome.Dropped || outcome.Effect != deMove) return;
  if (movedWithinSelf_) CombineUndo(2, msg::kDataMoved);
  else DeleteSelection();  // the bytes went to another window
}

}  // namespace ostrel
