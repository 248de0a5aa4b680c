// Commands that change what the host has and how it answers.
#include <windows.h>

#include <cstring>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

void RunObject(Session& s, const ScriptLine& line) {
  const std::string& name = line.Words[1];
  int32_t left = IntegerWord(line, 2), top = IntegerWord(line, 3);
  int32_t width = IntegerWord(line, 4), height = IntegerWord(line, 5);
  if (!s.host.Objects.Define(name, left, top, width, height))
    throw ScriptError(line.Number, "an object named " + HostToUtf8(name) + " exists already");
  s.host.Out.Line("object " + Quoted(name) + " at " + std::to_string(left) + "," +
                  std::to_string(top) + " size " + std::to_string(width) + "x" +
                  std::to_string(height));
}

void RunSet(Session& s, const ScriptLine& line) { s.host.Variables.Set(line.Words[1], line.Words[2]); }

// request CODE answer TEXT: request 6 puts TEXT into the slot, requests 8 and 14
// pick TEXT. request CODE none: request 6 leaves the slot null (an old host), 8 and
// 14 are cancelled by the author.
void RunRequest(Session& s, const ScriptLine& line) {
  int32_t code = IntegerWord(line, 1);
  const std::string& how = line.Words[2];
  std::optional<std::string> answer;
  if (how == "answer" && line.Words.size() == 4)
    answer = line.Words[3];
  else if (how != "none" || line.Words.size() != 3)
    throw ScriptError(line.Number, "request CODE answer TEXT | request CODE none");
  RequestAnswers& answers = s.host.Answers;
  switch (code) {
    case 6: answers.VersionText = answer; break;
    case 8: answers.PickedObject = answer; break;
    case 14: answers.PickedVariable = answer; break;
    default: throw ScriptError(line.Number, "only requests 6, 8 and 14 can be configured");
  }
}

void RunEcho(Session& s, const ScriptLine& line) {
  std::string text;
  for (size_t i = 1; i < line.Words.size(); ++i) text += (i > 1 ? " " : "") + line.Words[i];
  s.host.Out.Line(HostToUtf8(text));
}

// A window like the desktop shell's ("Progman", "Program Manager"), which Wine
// lacks: plug-ins that look for it then find one, as on a Windows desktop.
void RunShellWindow(Session& s, const ScriptLine&) {
  s.host.Objects.MakeShellWindow();
  s.host.Out.Line("shell window");
}

// Text that another program puts on the clipboard (CF_TEXT, host bytes); the
// system offers it as Unicode and OEM text too.
void RunClipboardText(Session& s, const ScriptLine& line) {
  const std::string& text = line.Words[1];
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) throw ScriptError(line.Number, "no memory for the clipboard's text");
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  bool put = false;
  for (int attempt = 0; attempt < 50 && !put; ++attempt) {  // another program may hold it
    if (OpenClipboard(nullptr)) {
      put = EmptyClipboard() && SetClipboardData(CF_TEXT, block);
      CloseClipboard();
    } else {
      Sleep(10);
    }
  }
  if (!put) {
    GlobalFree(block);
    throw ScriptError(line.Number, "the clipboard cannot be had");
  }
  s.host.Out.Line("clipboard text " + Quoted(text));
}

}  // namespace nbhost
