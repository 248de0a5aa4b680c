// Key down and key up: the keys that switch the mode and delete, then the key
// commands of HandleKey (caret.cpp), then the grid's own key handling for what
// is left.
#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

void TCustomHexEditor::KeyDown(int& key, TShiftState shift) {
  using namespace platform;
  NoteKeyPressed(key, shift);
  if (key == VK_Insert) {
    SetInsertMode(!InsertMode());  // refused silently where insert mode is not allowed
    key = 0;
    return;
  }
  if (key == VK_Back) {
    if (InsertMode()) {
      key = 0;
      // Over a selection the selection goes, and the byte before it as well.
      if (SelCount() > 0) DeleteSelection();
      DeleteChar(true);
    } else {
      key = VK_Left;  // in overwrite mode Backspace only moves back
    }
  } else if (key == VK_Delete && !readOnlyView_) {
    key = 0;
    if (shift == ssCtrl || (selAnchor_ != -1 && InsertMode())) DeleteSelection();
    else if (InsertMode()) DeleteChar(false);
  }
  // A key used above still passes HandleKey as 0, which drops the selection of a
  // plain key press in overwrite mode.
  if (HandleKey(shift, key)) key = 0;
  if (key != 0) TCustomGrid::KeyDown(key, shift);
}

void TCustomHexEditor::KeyUp(int& key, TShiftState shift) {
  NoteKeyReleased(key);
  TCustomGrid::KeyUp(key, shift);
}

}  // namespace ostrel
