// on-set, on-request and on-clear, and the playing of tied scripts.
#include "tools/nbhost/tied_scripts.h"

#include <string>
#include <vector>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return !LatinCaseLess()(a, b) && !LatinCaseLess()(b, a);
}

// The command after the trigger, checked now so that a mistake shows at its
// own line rather than inside the plug-in's call.
ScriptLine TiedCommand(const ScriptLine& line) {
  ScriptLine command{line.Number, {line.Words.begin() + 2, line.Words.end()}};
  const Command* known = FindCommand(command.Words[0]);
  if (!known) throw ScriptError(line.Number, "unknown command " + HostToUtf8(command.Words[0]));
  const size_t arguments = command.Words.size() - 1;
  if (arguments < known->MinArguments || arguments > known->MaxArguments)
    throw ScriptError(line.Number, "usage: " + std::string(known->Usage));
  return command;
}

// The script of a trigger (a variable, or a request when `variable` is
// empty); null when none is tied to it.
TiedScript* Find(Host& host, std::string_view variable, int32_t request) {
  for (TiedScript& tied : host.Tied)
    if (variable.empty() ? tied.Variable.empty() && tied.Request == request
                         : SameName(tied.Variable, variable))
      return &tied;
  return nullptr;
}

TiedScript& ScriptFor(Host& host, std::string_view variable, int32_t request) {
  if (TiedScript* tied = Find(host, variable, request)) return *tied;
  host.Tied.push_back({std::string(variable), request, {}, false});
  return host.Tied.back();
}

// The commands may tie or clear scripts, which moves them: the script is
// looked up again once they are done.
void Play(Host& host, const std::string& variable, int32_t request) {
  TiedScript* tied = Find(host, variable, request);
  if (!tied || tied->Running || !host.PlayLine) return;
  tied->Running = true;
  const std::vector<ScriptLine> commands = tied->Commands;
  const std::string trigger =
      variable.empty() ? "request " + std::to_string(request) : Quoted(variable);
  host.Out.Line("  script tied to " + trigger + ":");
  struct Ended {
    Host& host;
    const std::string& variable;
    int32_t request;
    ~Ended() {
      if (TiedScript* done = Find(host, variable, request)) done->Running = false;
    }
  } ended{host, variable, request};
  for (const ScriptLine& line : commands) host.PlayLine(line);
  host.Out.Line("  end of the script tied to " + trigger);
}

}  // namespace

void PlayScriptsTiedTo(Host& host, std::string_view variable) {
  if (!variable.empty()) Play(host, std::string(variable), 0);
}

void PlayScriptsTiedTo(Host& host, int32_t request) { Play(host, "", request); }

// on-set VARIABLE COMMAND [WORD...]
void RunOnSet(Session& s, const ScriptLine& line) {
  ScriptFor(s.host, line.Words[1], 0).Commands.push_back(TiedCommand(line));
}

// on-request CODE COMMAND [WORD...]
void RunOnRequest(Session& s, const ScriptLine& line) {
  const int32_t code = IntegerWord(line, 1);
  ScriptFor(s.host, "", code).Commands.push_back(TiedCommand(line));
}

// on-clear: no script is tied to anything any more.
void RunOnClear(Session& s, const ScriptLine&) { s.host.Tied.clear(); }

}  // namespace nbhost
