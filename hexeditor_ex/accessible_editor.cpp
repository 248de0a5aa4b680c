// What the editor tells screen readers: its own texts and those of its bytes
// (composed by accessible_text.cpp), the announcements of what changed, and the
// window's request for its accessible object.
#include <algorithm>
#include <utility>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/window_messages.h"

namespace ostrel {

namespace {

// The offset as the gutter writes it, without the blanks its format may pad
// with (as the position variable gets it).
std::string OffsetText(THexEditorEx& editor, int32_t position) {
  // Trims blanks at both ends. For "  0x02 ", first is 2 and the last non-blank is 5, giving
  // substr(2, 4) = "0x02"; an all-blank or empty text gives an empty string.
  const std::string text = editor.FormatAnyOffset(position);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reading a cell's position sets the editor's pane flag, which the key handling
// relies on between calls: readers' questions leave it as it was.
class PaneFlagKept {
 public:
  // The flag is read at construction and written back at scope exit. Copying is deleted so that
  // the restore happens exactly once.
  explicit PaneFlagKept(THexEditorEx& editor) : editor_(editor), flag_(editor.InCharPaneFlag()) {}
  ~PaneFlagKept() { editor_.SetInCharPaneFlag(flag_); }
  PaneFlagKept(const PaneFlagKept&) = delete;
  PaneFlagKept& operator=(const PaneFlagKept&) = delete;

 private:
  THexEditorEx& editor_;
  bool flag_;
};

bool CaretInCharPane(const THexEditorEx& editor) {
  // Only columns right of HexColumnCount() + 2 count as the character pane; AccessibleChildAt maps
  // that column itself to no byte.
  return editor.Col() > editor.HexColumnCount() + 2;
}

}  // namespace

// Child numbers are 1-based, with 0 for the editor itself. In insert mode an extra last child
// stands for the append position, so 14 bytes give 15 children.
int32_t THexEditorEx::AccessibleChildCount() { return DataSize() + (InsertMode() ? 1 : 0); }

bool THexEditorEx::IsAccessibleChild(int32_t child) {
  return child >= 1 && child <= AccessibleChildCount();
}

int32_t THexEditorEx::AccessibleCaretChild() {
  const int32_t size = DataSize();
  int32_t position = 0;
  if (size > 0) {
    PaneFlagKept kept(*this);
    // The clamp keeps a cell past the data on the append position. With 14 bytes that is position
    // 14: child 15 in insert mode, 0 in overwrite mode.
    position = std::clamp(PositionAtCell(Col(), Row()), 0, size);
  }
  // With no data, position stays 0, giving child 1 in insert mode and 0 otherwise.
  return position < size || InsertMode() ? position + 1 : 0;
}

THexEditMode THexEditorEx::AccessibleMode() const {
  // A read-only view reports read-only whatever the insert flag says.
  if (ReadOnlyView()) return emReadOnly;
  return InsertMode() ? emInsert : emOverwrite;
}

std::string THexEditorEx::AccessibleName(int32_t child) {
  if (child == 0) return AccessibleEditorName(AccessibleObjectName(), DataSize());
  return OffsetText(*this, child - 1);
}

std::string THexEditorEx::AccessibleValue(int32_t child) {
  if (child == 0) {
    if (SelAnchor() == -1) return std::string();
    return AccessibleSelectionText(OffsetText(*this, SelFirst()), OffsetText(*this, SelLast()),
                                   SelCount());
  }
  const int32_t position = child - 1;
  const bool inChar = CaretInCharPane(*this);
  // Only the append child of insert mode reaches past DataSize.
  if (position >= DataSize()) return AccessibleEndValue(inChar);
  const uint8_t byte = Data(position);
  return AccessibleByteValue(HexDigits(), SwapNibbles(), byte, ByteToChar(byte), inChar);
}

std::string THexEditorEx::AccessibleDescription(int32_t child) {
  return child == 0 ? AccessibleModeText(AccessibleMode()) : std::string();
}

uint32_t THexEditorEx::AccessibleState(int32_t child) {
  uint32_t state = AccessibleMode() == emReadOnly ? asReadOnly : 0;
  if (child == 0) return state | (Focused() ? asFocused : 0);
  if (Focused() && child == AccessibleCaretChild()) state |= asFocused;
  if (IsSelected(child - 1)) state |= asSelected;
  // An empty rectangle from AccessibleLocation, meaning a row beyond RowCount, marks the child
  // offscreen.
  if (AccessibleLocation(child).Empty()) state |= asOffscreen;
  return state;
}

platform::Rect THexEditorEx::AccessibleLocation(int32_t child) {
  if (child == 0) return Window().ClientRect();
  // The pane is the caret's, not the child's, so every byte is located in the pane the caret is
  // in.
  const bool inChar = CaretInCharPane(*this);
  const TGridCoord cell = CellAtPosition(child - 1, inChar);
  if (cell.Y >= RowCount()) return {};
  // In the hex pane a byte covers two columns, cell.X and cell.X + 1; in the character pane it
  // covers one.
  return BoxRect(cell.X, cell.Y, inChar ? cell.X : cell.X + 1, cell.Y);
}

int32_t THexEditorEx::AccessibleChildAt(int x, int y) {
  const platform::Rect client = Window().ClientRect();
  // Points outside the client area give -1; header cells, the column between the panes, and cells
  // that map to no child give 0, the editor.
  if (x < client.Left || x >= client.Right || y < client.Top || y >= client.Bottom) return -1;
  const TGridCoord cell = MouseCoord(x, y);
  if (cell.X < 2 || cell.Y < 2 || cell.X == HexColumnCount() + 2) return 0;
  PaneFlagKept kept(*this);
  const int32_t child = PositionAtCell(cell.X, cell.Y) + 1;
  return IsAccessibleChild(child) ? child : 0;
}

THexAccessibleView THexEditorEx::AccessibleView() {
  THexAccessibleView view;
  view.ObjectName = AccessibleObjectName();
  view.DataSize = DataSize();
  view.Document = DocumentCount();
  view.Mode = AccessibleMode();
  view.Focused = Focused();
  view.CaretChild = AccessibleCaretChild();
  view.InCharPane = CaretInCharPane(*this);
  // On the append position or with no caret, CaretByte stays -1 and CaretSelected stays false.
  if (view.CaretChild > 0 && view.CaretChild <= view.DataSize) {
    view.CaretByte = Data(view.CaretChild - 1);
    view.CaretSelected = IsSelected(view.CaretChild - 1);
  }
  if (SelAnchor() != -1) {
    view.SelFirst = SelFirst();
    view.SelLast = SelLast();
  }
  return view;
}

void THexEditorEx::AnnounceAccessibleChanges() noexcept {
  try {
    THexAccessibleView now = AccessibleView();
    const std::vector<THexAccessibleNotice> notices = AccessibleNotices(announced_, now);
    // The new view is stored before the notices go out, so each change is announced at most once
    // even if a notification throws.
    announced_ = std::move(now);
    for (const THexAccessibleNotice& notice : notices) Window().NotifyAccessible(notice.Event, notice.Child);
  } catch (...) {
    // A reader not told of a change reads the new state when it next asks.
  }
}

bool THexEditorEx::WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                                 intptr_t& result) {
  if (message == platform::kWmGetObject && static_cast<int32_t>(lParam) == platform::kObjIdClient) {
    // The object is made on the first client request. If none is made, the request falls through
    // to the base class, and the next request tries again.
    if (!accessible_) accessible_ = NewAccessibleObject(*this);
    if (accessible_) {
      result = accessible_->Answer(wParam);
      return true;
    }
  }
  return TCustomHexEditor::WindowMessage(message, wParam, lParam, result);
}

}  // namespace ostrel
