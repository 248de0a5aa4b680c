// Everything the simulated NeoBook knows while it plays a script: its variables,
// its objects, the actions the plug-in registered and how it answers requests.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nbhost/console.h"
#include "tools/nbhost/object_windows.h"
#include "tools/nbhost/script.h"
#include "tools/nbhost/variables.h"
#include "tools/screenshot/screenshot.h"

namespace nbhost {

// One HostAddAction call, as received.
struct RegisteredAction {
  int32_t Number;
  std::string Name;   // host bytes
  std::string Hint;   // host bytes
  std::vector<uint8_t> Types;  // HighestIndex + 1 bytes
  int32_t HighestIndex;
  int32_t Count;
};

// How the host answers the plug-in's interface requests.
struct RequestAnswers {
  // Request 6: a non-null slot tells the plug-in the host is recent enough.
  std::optional<std::string> VersionText = "5.8.7";
  // Requests 8 and 14: the field text the author picks; none when the author cancels.
  std::optional<std::string> PickedObject;
  std::optional<std::string> PickedVariable;
};

// A script tied to a variable (run whenever the plug-in sets it) or to a
// request (run whenever the plug-in makes it), as an author ties actions to
// them in NeoBook: script commands, played in order.
struct TiedScript {
  std::string Variable;  // empty for a request
  int32_t Request = 0;
  std::vector<ScriptLine> Commands;
  bool Running = false;  // a script does not start again while it runs
};

struct Host {
  Console Out;
  VariableStore Variables;
  ObjectWindows Objects;
  std::vector<RegisteredAction> Actions;
  RequestAnswers Answers;
  // HostSetVariable calls since the last call into the plug-in began.
  int VariablesSet = 0;
  // How long the last nbExecAction took, in seconds.
  double LastCallSeconds = 0;
  // The script line being played, for failures found inside callbacks.
  int CurrentLine = 0;
  // The last screenshot or painting taken, whose pixels expect-pixel checks.
  screenshot::Image LastPicture;
  // Files the script holds open as another program would (lock), by path.
  std::map<std::string, HANDLE> LockedFiles;
  // Scripts tied to variables and requests, and how a line of them is played.
  std::vector<TiedScript> Tied;
  std::function<void(const ScriptLine&)> PlayLine;

  // The registered action (not a group caption) of that name, or of that number
  // when `word` is a decimal number; null when there is none.
  const RegisteredAction* FindAction(std::string_view word) const;
};

}  // namespace nbhost
