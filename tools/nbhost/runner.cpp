#include "tools/nbhost/runner.h"

#include "tools/nbhost/host_text.h"

namespace nbhost {

void PlayLine(Session& session, const ScriptLine& line) {
  const Command* command = FindCommand(line.Words[0]);
  if (!command) throw ScriptError(line.Number, "unknown command " + HostToUtf8(line.Words[0]));
  size_t arguments = line.Words.size() - 1;
  if (arguments < command->MinArguments || arguments > command->MaxArguments)
    throw ScriptError(line.Number, "usage: " + std::string(command->Usage));
  // A line played by a tied script inside another line names itself while it
  // runs, then the outer line again.
  const int outer = session.host.CurrentLine;
  session.host.CurrentLine = line.Number;
  session.plugin.SetLine(line.Number);
  command->Run(session, line);
  session.host.CurrentLine = outer ? outer : line.Number;
  session.plugin.SetLine(session.host.CurrentLine);
}

void RunScript(Session& session, const std::vector<ScriptLine>& lines) {
  session.host.PlayLine = [&session](const ScriptLine& line) { PlayLine(session, line); };
  for (const ScriptLine& line : lines) {
    session.host.CurrentLine = 0;
    PlayLine(session, line);
    ObjectWindows::PumpMessages();
  }
}

}  // namespace nbhost
