// The four actions that turn any file into hex text, kept in a text file or a
// NeoBook variable, and back. Each works through a hidden temporary TamloEditor
// and reports a failure as every action does: its message in "[LastError]" and
// false.
#pragma once
#include "plugin/dispatch.h"

namespace ostrel {

// Source file, hex text file.
bool TamloFileToHex(ActionParameters parameters);
// Hex text file, target file.
bool TamloToFile(ActionParameters parameters);
// Source file, variable name.
bool TamloFileToHexVar(ActionParameters parameters);
// Variable name, target file.
bool TamloVarToFile(ActionParameters parameters);

}  // namespace ostrel
