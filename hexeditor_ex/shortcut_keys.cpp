// The extended editor's shortcut keys. Each row names its keys, the condition
// under which the editor takes them, and what they do; a key whose condition fails
// is left to the grid's own key handling.
#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

namespace {

struct ShortcutKey {
  TShiftState shift;  // compared exactly
  int key;
  bool (*condition)(THexEditorEx&);  // null: always
  void (*action)(THexEditorEx&);
};

constexpr int kF3 = 0x72;

const ShortcutKey kShortcutKeys[] = {
    {ssCtrl, 'A', nullptr, [](THexEditorEx& e) { e.SelectAll(); }},
    {ssCtrl, 'C', [](THexEditorEx& e) { return e.CanCopy(); },
     [](THexEditorEx& e) { e.CopyToClipboard(); }},
    {ssCtrl, 'X', [](THexEditorEx& e) { return e.CanCut(); },
     [](THexEditorEx& e) { e.CutToClipboard(); }},
    {ssCtrl, 'V', [](THexEditorEx& e) { return e.CanPaste(); },
     [](THexEditorEx& e) { e.PasteFromClipboard(); }},
    {ssCtrl, 'Z', [](THexEditorEx& e) { return e.CanUndo(); }, [](THexEditorEx& e) { e.Undo(); }},
    {ssCtrl | ssShift, 'Z', [](THexEditorEx& e) { return e.CanRedo(); },
     [](THexEditorEx& e) { e.Redo(); }},
    {ssCtrl, 'F', nullptr, [](THexEditorEx& e) { FindServices().ShowFindDialog(e, e.FindDialogFields()); }},
    {0, kF3, nullptr, [](THexEditorEx& e) { e.FindAgain(TSearchDirection::Down); }},
    {ssShift, kF3, nullptr, [](THexEditorEx& e) { e.FindAgain(TSearchDirection::Up); }},
    {ssCtrl, 'G', nullptr, [](THexEditorEx& e) { FindServices().ShowGoToDialog(e, e.GoToFieldText()); }},
};

}  // namespace

bool THexEditorEx::HandleKey(TShiftState shift, int key) {
  if (TCustomHexEditor::HandleKey(shift, key)) return true;
  for (const ShortcutKey& row : kShortcutKeys) {
    if (row.shift != shift || row.key != key) continue;
    if (row.condition != nullptr && !row.condition(*this)) return false;
    row.action(*this);
    return true;
  }
  return false;
}

}  // namespace ostrel
