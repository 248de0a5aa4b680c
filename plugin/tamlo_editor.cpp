// TamloEditor: what an attached editor does for its host. NeoBook keeps it in
// step with its object through the control message, and a click reports the
// caret position into the author's variable.
#include "plugin/tamlo_editor.h"

#include "plugin/host_interface.h"

namespace ostrel {

namespace {

// The run-time library's Trim: blanks and control characters go from both ends.
std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

unsigned CellOfPositionMessage() {
  static const unsigned message = platform::RegisteredMessage(kCellOfPositionMessageName);
  return message;
}

}  // namespace

void TamloEditor::FillParent() {
  const platform::Rect area = platform::ClientRectOf(ParentWindow());
  SetBounds(0, 0, area.Width(), area.Height());
  SetVisible(true);
}

intptr_t TamloEditor::HostControl(uintptr_t wParam, intptr_t lParam) {
  switch (lParam) {
    case kHostFitToObject:
      FillParent();
      break;
    case kHostPaintInto:
      if (wParam != 0) PaintTo(wParam, 0, 0);
      break;
    case kHostDisable:
      SetEnabled(false);
      break;
    case kHostEnable:
      SetEnabled(true);
      break;
    default:  // kHostClearResult and requests this editor does not know
      break;
  }
  return 0;
}

void TamloEditor::Click() {
  SetVariable(positionVariable_, Trimmed(FormatAnyOffset(CaretPos())));
}

intptr_t TamloEditor::CellOfPosition(int32_t position, bool inChar) {
  if (position < 0 || position > DataSize()) return -1;
  const TGridCoord cell = CellAtPosition(position, inChar);
  if (cell.Y >= RowCount()) return -1;
  const platform::Rect box = CellRect(cell.X, cell.Y);
  if (box.Empty()) return -1;
  const int x = (box.Left + box.Right) / 2, y = (box.Top + box.Bottom) / 2;
  return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

bool TamloEditor::WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                                intptr_t& result) {
  if (message == kHostControlMessage) {
    result = HostControl(wParam, lParam);
    return true;
  }
  if (message != 0 && message == CellOfPositionMessage()) {
    result = CellOfPosition(static_cast<int32_t>(wParam), lParam == 1);
    return true;
  }
  return THexEditorEx::WindowMessage(message, wParam, lParam, result);
}

}  // namespace ostrel
