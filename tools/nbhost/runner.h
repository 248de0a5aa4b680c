// Plays a parsed host script line by line.
#pragma once
#include <vector>

#include "tools/nbhost/commands.h"

namespace nbhost {

// Runs every line, handling the windows' messages after each; failed
// expectations are counted on the console and play goes on. Throws ScriptError
// for a line it cannot play at all.
void RunScript(Session& session, const std::vector<ScriptLine>& lines);

// Plays one line; throws ScriptError when it cannot.
void PlayLine(Session& session, const ScriptLine& line);

}  // namespace nbhost
