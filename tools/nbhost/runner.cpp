#include "tools/nbhost/runner.h"

#include "tools/nbhost/host_text.h"

namespace nbhost {

void RunScript(Session& session, const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    const Command* command = FindCommand(line.Words[0]);
    if (!command) throw ScriptError(line.Number, "unknown command " + HostToUtf8(line.Words[0]));
    size_t arguments = line.Words.size() - 1;
    if (arguments < command->MinArguments || arguments > command->MaxArguments)
      throw ScriptError(line.Number, "usage: " + std::string(command->Usage));
    session.host.CurrentLine = line.Number;
    session.plugin.SetLine(line.Number);
    command->Run(session, line);
    ObjectWindows::PumpMessages();
  }
}

}  // namespace nbhost
