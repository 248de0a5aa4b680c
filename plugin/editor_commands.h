// The six actions that work on an attached editor: load and save its data, undo
// and redo, set its layout, colours and font, and read those nine settings back.
#pragma once
#include "plugin/dispatch.h"

namespace ostrel {

// Object name, file.
bool TamloLoad(ActionParameters parameters);
// Object name, file.
bool TamloSave(ActionParameters parameters);
// Object name.
bool TamloUndo(ActionParameters parameters);
bool TamloRedo(ActionParameters parameters);
// Object name, then the nine setting texts: bytes per row, bytes per column,
// offset gutter width, current-offset colour, current-offset background, odd
// column colour, even column colour, font name, font size.
bool TamloConfigure(ActionParameters parameters);
// Object name, then the names of nine variables for the same settings.
bool TamloGetSettings(ActionParameters parameters);

}  // namespace ostrel
