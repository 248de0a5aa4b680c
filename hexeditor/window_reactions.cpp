// How the editor follows its window: the caret is built on focus gain and goes
// on focus loss, follows scrolling and resizing, and the dialog manager is told
// which keys the editor takes.
#include "hexeditor/custom_hex_editor.h"
#include "platform/window_messages.h"

namespace ostrel {

namespace {
// Posted to the editor's own window after a resize; the caret is placed when it
// arrives, once the new layout is in force.
constexpr unsigned kPlaceCaretMessage = platform::kWmUser + 3;
constexpr uintptr_t kPlaceCaretParam = 7;
}  // namespace

void TCustomHexEditor::DoEnter() {
  RebuildCaret();
  PlaceCaretAtCurrentCell();
  Invalidate();  // the selection looks different with the focus
}

void TCustomHexEditor::DoExit() {
  Window().HideCaret();
  Window().DestroyCaret();
  extendingSelection_ = false;
  Invalidate();
}

void TCustomHexEditor::ScrollBarMessage(bool vertical, int code, int position) {
  TCustomGrid::ScrollBarMessage(vertical, code, position);
  PlaceCaretAtCurrentCell();
}

void TCustomHexEditor::Resize() {
  Window().PostMessage(kPlaceCaretMessage, kPlaceCaretParam, kPlaceCaretParam);
  TCustomGrid::Resize();
}

void TCustomHexEditor::TopLeftChanged() {
  // The caret goes with its cell, also when a key or a drag scrolled the view.
  PlaceCaretAtCurrentCell();
  TCustomGrid::TopLeftChanged();
}

bool TCustomHexEditor::WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                                     intptr_t& result) {
  using namespace platform;
  if (message == kWmGetDlgCode) {
    result = kDlgcWantArrows | kDlgcWantChars | kDlgcWantAllKeys;
    if (wantTabs_) result |= kDlgcWantTab;
    return true;
  }
  if (message == kPlaceCaretMessage) {
    if (wParam == kPlaceCaretParam) PlaceCaretAtCurrentCell();
    return true;
  }
  return TCustomGrid::WindowMessage(message, wParam, lParam, result);
}

}  // namespace ostrel
