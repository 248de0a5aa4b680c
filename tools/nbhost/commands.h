// The commands a host script can give. Each command lives in the file of its
// concern and is listed once in command_table.cpp. A handler reports failed
// expectations on the console and throws ScriptError when the line misuses it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/nbhost/host.h"
#include "tools/nbhost/plugin_module.h"
#include "tools/nbhost/script.h"

namespace nbhost {

struct Session {
  Host& host;
  PluginModule& plugin;
};

using CommandHandler = void (*)(Session& session, const ScriptLine& line);

struct Command {
  std::string_view Name;
  CommandHandler Run;
  size_t MinArguments;
  size_t MaxArguments;  // kAnyNumber: no limit
  std::string_view Usage;
};
inline constexpr size_t kAnyNumber = ~size_t{0};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// Word `index` of the line as a decimal integer; throws ScriptError otherwise.
int32_t IntegerWord(const ScriptLine& line, size_t index);
// Word `index` of the line as bytes spelled in hexadecimal pairs, blanks allowed
// between them; throws ScriptError otherwise.
std::string HexWord(const ScriptLine& line, size_t index);

// The plug-in's calls: plugin_commands.cpp.
void RunStartup(Session&, const ScriptLine&);
void RunInit(Session&, const ScriptLine&);
void RunRegister(Session&, const ScriptLine&);
void RunInterface(Session&, const ScriptLine&);
void RunExec(Session&, const ScriptLine&);
void RunMessage(Session&, const ScriptLine&);
void RunStats(Session&, const ScriptLine&);

// Who opens the dialogs a call may show: a property form or the About box
// (whose system dialogs the steps wait through), or anything the reader's
// keys and mouse or an action open (the paste's format dialog, an error box).
enum class DialogOpener { kForm, kReader };
// Plays the call with the dialog driver at work: the queued dialog steps are
// played in whatever dialog opens, a dialog left open fails and is closed after
// a while, and steps left unplayed fail the line.
void WithDialogs(Session& s, const ScriptLine& line, DialogOpener opener,
                 const std::function<void()>& call);

// The plug-in's dialogs: dialog_commands.cpp.
void RunAbout(Session&, const ScriptLine&);
void RunEdit(Session&, const ScriptLine&);
void RunDialog(Session&, const ScriptLine&);
void RunExpectSlot(Session&, const ScriptLine&);
void RunExpectSlotHex(Session&, const ScriptLine&);
void RunExpectSlotNull(Session&, const ScriptLine&);
void RunExpectSlotsUntouched(Session&, const ScriptLine&);

// The host's own state: host_commands.cpp.
void RunObject(Session&, const ScriptLine&);
void RunSet(Session&, const ScriptLine&);
void RunRequest(Session&, const ScriptLine&);
void RunEcho(Session&, const ScriptLine&);
void RunShellWindow(Session&, const ScriptLine&);
void RunClipboardText(Session&, const ScriptLine&);

// Scripts tied to variables and requests: tied_scripts.cpp.
void RunOnSet(Session&, const ScriptLine&);
void RunOnRequest(Session&, const ScriptLine&);
void RunOnClear(Session&, const ScriptLine&);

// Files the script works with: file_commands.cpp.
// The file's bytes; none when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
void RunShowFile(Session&, const ScriptLine&);
void RunMakeFile(Session&, const ScriptLine&);
void RunMakeFileHex(Session&, const ScriptLine&);
void RunMakeFileBytes(Session&, const ScriptLine&);
void RunMakeFolder(Session&, const ScriptLine&);
void RunMakeReadOnly(Session&, const ScriptLine&);
void RunChangeFolder(Session&, const ScriptLine&);
void RunLock(Session&, const ScriptLine&);
void RunUnlock(Session&, const ScriptLine&);

// What a reader and NeoBook do to an object's control, pictures and their
// pixels, holding the page open, system objects: object_commands.cpp.
void RunKey(Session&, const ScriptLine&);
void RunType(Session&, const ScriptLine&);
void RunClick(Session&, const ScriptLine&);  // also double-click
void RunDrag(Session&, const ScriptLine&);
void RunWheel(Session&, const ScriptLine&);
void RunResize(Session&, const ScriptLine&);
void RunEnable(Session&, const ScriptLine&);  // also disable
void RunPaint(Session&, const ScriptLine&);
void RunScreenshot(Session&, const ScriptLine&);
void RunExpectPixel(Session&, const ScriptLine&);
void RunExpectPicture(Session&, const ScriptLine&);
void RunHold(Session&, const ScriptLine&);
void RunResources(Session&, const ScriptLine&);

// Expectations: expect_commands.cpp.
void RunExpect(Session&, const ScriptLine&);
void RunExpectHex(Session&, const ScriptLine&);
void RunExpectFile(Session&, const ScriptLine&);
void RunExpectUnset(Session&, const ScriptLine&);
void RunExpectSets(Session&, const ScriptLine&);
void RunExpectContent(Session&, const ScriptLine&);
void RunExpectContentHex(Session&, const ScriptLine&);
void RunExpectSameContent(Session&, const ScriptLine&);
void RunExpectMissing(Session&, const ScriptLine&);

}  // namespace nbhost
