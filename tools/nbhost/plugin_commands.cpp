// Commands that call into the plug-in.
#include <windows.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_callbacks.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

// What this host passes as the host value of nbInitPlugIn and nbRegisterPlugIn,
// which plug-ins keep but never use.
constexpr uint32_t kHostValue = 0x4E42;
// The parameter type of a text value in the catalogue.
constexpr uint8_t kTextParameter = 1;

// Shows a string the plug-in handed over, then frees its block as the host does.
void TakeString(Host& host, int line, const char* label, char*& slot) {
  if (!slot) {
    host.Out.Fail(line, std::string(label) + " is null");
    return;
  }
  host.Out.Line(std::string(label) + " " + Quoted(slot, std::string::npos));
  if (GlobalSize(slot) == 0)
    host.Out.Fail(line, std::string(label) + " is not a GlobalAlloc block");
  else
    GlobalFree(slot);
  slot = nullptr;
}

std::string TypesText(const std::vector<uint8_t>& types) {
  std::string text;
  for (uint8_t type : types) text += (text.empty() ? "" : " ") + std::to_string(type);
  return text;
}

void PrintActions(Host& host, size_t from) {
  for (size_t i = from; i < host.Actions.size(); ++i) {
    const RegisteredAction& a = host.Actions[i];
    host.Out.Line("action " + std::to_string(a.Number) + " " + Quoted(a.Name) + " types " +
                  TypesText(a.Types) + " highest " + std::to_string(a.HighestIndex) +
                  " count " + std::to_string(a.Count));
    if (!a.Hint.empty()) host.Out.Line("  hint " + Quoted(a.Hint, std::string::npos));
  }
}

// Starts counting the variables the next plug-in call sets.
void BeginCall(Host& host) { host.VariablesSet = 0; }

}  // namespace

void RunInit(Session& s, const ScriptLine& line) {
  BeginCall(s.host);
  char* title = nullptr;
  char* author = nullptr;
  char* hint = nullptr;
  s.plugin.InitPlugIn(kHostValue, &title, &author, &hint);
  TakeString(s.host, line.Number, "title", title);
  TakeString(s.host, line.Number, "author", author);
  TakeString(s.host, line.Number, "hint", hint);
}

void RunRegister(Session& s, const ScriptLine&) {
  BeginCall(s.host);
  size_t known = s.host.Actions.size();
  s.plugin.RegisterPlugIn(reinterpret_cast<const void*>(&AddActionCallback), kHostValue,
                          reinterpret_cast<const void*>(&GetVariableCallback),
                          reinterpret_cast<const void*>(&SetVariableCallback));
  PrintActions(s.host, known);
}

void RunInterface(Session& s, const ScriptLine&) {
  BeginCall(s.host);
  s.plugin.RegisterInterfaceAccess(reinterpret_cast<const void*>(&InterfaceRequestCallback));
}

// What NeoBook does when it loads a plug-in. The script processor and stream
// access are handed over as null: this host offers neither, and the plug-in never
// calls them.
void RunStartup(Session& s, const ScriptLine& line) {
  RunInit(s, line);
  RunRegister(s, line);
  RunInterface(s, line);
  s.plugin.RegisterScriptProcessor(nullptr);
  s.plugin.RegisterStreamAccess(nullptr);
}

void RunExec(Session& s, const ScriptLine& line) {
  std::vector<std::string> words(line.Words.begin() + 1, line.Words.end());
  std::optional<bool> expected;
  if (words.size() >= 2 && words[words.size() - 2] == "=>") {
    const std::string& want = words.back();
    if (want != "true" && want != "false")
      throw ScriptError(line.Number, "=> needs true or false");
    expected = want == "true";
    words.resize(words.size() - 2);
  }
  if (words.empty()) throw ScriptError(line.Number, "exec needs an action");

  const RegisteredAction* action = s.host.FindAction(words[0]);
  bool isNumber = !words[0].empty() &&
                  words[0].find_first_not_of("-0123456789") == std::string::npos;
  if (!action && !isNumber)
    throw ScriptError(line.Number, "no action " + HostToUtf8(words[0]) +
                                       " is registered (does the script begin with startup?)");
  int32_t number = action ? action->Number : IntegerWord(line, 1);
  std::vector<std::string> parameters(words.begin() + 1, words.end());
  if (action) {
    if (parameters.size() > static_cast<size_t>(action->Count))
      throw ScriptError(line.Number, "too many parameters for " + words[0]);
    parameters.resize(static_cast<size_t>(action->Count));
    // Text parameters (type 1) get the variables' values; a parameter naming a
    // variable (type 6) is the name itself.
    for (size_t i = 0; i < parameters.size() && i < action->Types.size(); ++i)
      if (action->Types[i] == kTextParameter) parameters[i] = s.host.Variables.Expand(parameters[i]);
  }

  std::string shown = "exec " + (action ? action->Name : std::to_string(number));
  for (const std::string& p : parameters) shown += " " + Quoted(p);
  s.host.Out.Line(shown);
  // A number nobody registered still gets as many strings as any action takes,
  // so that a plug-in that does know the number never reads past the array.
  constexpr size_t kMostParameters = 10;
  if (!action && parameters.size() < kMostParameters) parameters.resize(kMostParameters);

  // The host's array of strings; one spare null entry so it is never empty.
  std::vector<const char*> array;
  for (const std::string& p : parameters) array.push_back(p.c_str());
  array.push_back(nullptr);

  BeginCall(s.host);
  LARGE_INTEGER frequency{}, start{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  bool result = false;
  // An action that opens a dialog (none should) would wait for a person.
  WithDialogs(s, line, DialogOpener::kReader,
              [&] { result = s.plugin.ExecAction(number, array.data()); });
  QueryPerformanceCounter(&end);
  s.host.LastCallSeconds =
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  s.host.Out.Line(std::string("  -> ") + (result ? "true" : "false"));
  if (expected && *expected != result)
    s.host.Out.Fail(line.Number, std::string("expected ") + (*expected ? "true" : "false"));
}

void RunMessage(Session& s, const ScriptLine& line) {
  int32_t code = IntegerWord(line, 1);
  s.host.Out.Line("message " + std::to_string(code));
  BeginCall(s.host);
  s.plugin.Message(code);
  s.host.Out.Line("  returned");
}

// What the last action cost: its time, and the memory of the whole process
// (which the plug-in shares with the host) now and at its peak so far.
void RunStats(Session& s, const ScriptLine&) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.6f", s.host.LastCallSeconds);
  s.host.Out.Line(std::string("stats last-call ") + seconds + " s, private " +
                  std::to_string(memory.PrivateUsage) + ", peak private " +
                  std::to_string(memory.PeakPagefileUsage) + ", working set " +
                  std::to_string(memory.WorkingSetSize) + ", peak working set " +
                  std::to_string(memory.PeakWorkingSetSize));
}

}  // namespace nbhost
