// AttachedEditors: the editors placed into NeoBook objects, in order of creation,
// with the two actions that attach and remove them.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "plugin/dispatch.h"
#include "plugin/tamlo_editor.h"

namespace ostrel {

// The list owns its editors: removing an entry frees the editor, whose window
// leaves the object. Null until the first successful TamloCreate, and never
// freed, so nothing of it runs when the module is unloaded.
using EditorList = std::vector<std::unique_ptr<TamloEditor>>;
EditorList* AttachedEditors();

// The index of the first editor whose ObjectName equals `name` (Latin letters
// without regard to case, every other byte exactly); -1 when there is none.
int FindEditor(std::string_view name);

// The editor attached to the object, or null.
TamloEditor* EditorOf(std::string_view name);

// Removes the object's editor, emptying its position variable first when it
// names one. Without an editor: false, and with `reportMissing` the missing
// editor's text in "[LastError]". Any failure inside goes to "[LastError]".
bool RemoveEditor(std::string_view name, bool reportMissing);

// Object name, bytes per row, bytes per column, offset gutter width, position
// variable. Replaces an editor the object has, then attaches a new one that
// fills the object's window.
bool TamloCreate(ActionParameters parameters);
// Object name.
bool TamloRemove(ActionParameters parameters);

}  // namespace ostrel
