/*
 * Maps each script command word to its handler, the bounds on its argument count and its usage
 * text, and parses the words of a script line for the handlers. Commands hands out the whole table
 * and FindCommand looks up one name in it. IntegerWord and HexWord turn one word into a number or
 * into bytes, and throw ScriptError with the line's number when the word does not fit. Handlers
 * call these two, so a malformed argument fails its own line.
 */
#include <charconv>

#include "tools/nbhost/commands.h"

namespace nbhost {

namespace {

// Argument counts exclude the command word itself. For example, click allows 3 to 6: "OBJ byte 4"
// is 3 words and "OBJ at 10 20 with shift" is 6. Names should stay distinct, because FindCommand
// returns the first match and a later entry with the same name could never be reached. click and
// double-click share RunClick, and disable and enable share RunEnable, so each of those handlers
// is reached under both names.
constexpr Command kCommands[] = {
    {"startup", RunStartup, 0, 0, "startup"},
    {"init", RunInit, 0, 0, "init"},
    {"register", RunRegister, 0, 0, "register"},
    {"interface", RunInterface, 0, 0, "interface"},
    {"exec", RunExec, 1, kAnyNumber, "exec ACTION [PARAMETER...] [=> true|false]"},
    {"message", RunMessage, 1, 1, "message CODE"},
    {"about", RunAbout, 0, 0, "about"},
    {"edit", RunEdit, 1, kAnyNumber, "edit ACTION [SLOT...] [=> true|false]"},
    {"dialog", RunDialog, 1, kAnyNumber, "dialog STEP [WORD...]"},
    {"expect-slot", RunExpectSlot, 2, 2, "expect-slot NUMBER TEXT"},
    {"expect-slot-hex", RunExpectSlotHex, 2, 2, "expect-slot-hex NUMBER \"HEX BYTES\""},
    {"expect-slot-null", RunExpectSlotNull, 1, 1, "expect-slot-null NUMBER"},
    {"expect-slots-untouched", RunExpectSlotsUntouched, 0, 0, "expect-slots-untouched"},
    {"stats", RunStats, 0, 0, "stats"},
    {"object", RunObject, 5, 5, "object NAME LEFT TOP WIDTH HEIGHT"},
    {"set", RunSet, 2, 2, "set VARIABLE VALUE"},
    {"request", RunRequest, 2, 3, "request CODE answer TEXT | request CODE none"},
    {"echo", RunEcho, 0, kAnyNumber, "echo [TEXT...]"},
    {"on-set", RunOnSet, 2, kAnyNumber, "on-set VARIABLE COMMAND [WORD...]"},
    {"on-request", RunOnRequest, 2, kAnyNumber, "on-request CODE COMMAND [WORD...]"},
    {"on-clear", RunOnClear, 0, 0, "on-clear"},
    {"shell-window", RunShellWindow, 0, 0, "shell-window"},
    {"clipboard-text", RunClipboardText, 1, 1, "clipboard-text TEXT"},
    {"make-file", RunMakeFile, 2, 2, "make-file PATH TEXT"},
    {"make-file-hex", RunMakeFileHex, 2, 2, "make-file-hex PATH \"HEX BYTES\""},
    {"make-file-bytes", RunMakeFileBytes, 2, 2, "make-file-bytes PATH SIZE"},
    {"show-file", RunShowFile, 1, 1, "show-file PATH"},
    {"make-folder", RunMakeFolder, 1, 1, "make-folder PATH"},
    {"make-readonly", RunMakeReadOnly, 1, 1, "make-readonly PATH"},
    {"chdir", RunChangeFolder, 1, 1, "chdir PATH"},
    {"lock", RunLock, 1, 2, "lock PATH [readers]"},
    {"unlock", RunUnlock, 1, 1, "unlock PATH"},
    // What a reader and NeoBook do to an object's control (object_commands.cpp).
    {"key", RunKey, 2, kAnyNumber, "key OBJECT KEY..."},
    {"type", RunType, 2, 2, "type OBJECT TEXT"},
    {"click", RunClick, 3, 6, "click OBJECT (byte N | char N | at X Y) [with MODIFIERS]"},
    {"double-click", RunClick, 3, 6, "double-click OBJECT (byte N | char N | at X Y) [with MODIFIERS]"},
    {"drag", RunDrag, 6, 10, "drag OBJECT FROM to TO [with MODIFIERS]"},
    {"wheel", RunWheel, 2, 4, "wheel OBJECT NOTCHES [with MODIFIERS]"},
    {"resize", RunResize, 3, 3, "resize OBJECT WIDTH HEIGHT"},
    {"disable", RunEnable, 1, 1, "disable OBJECT"},
    {"enable", RunEnable, 1, 1, "enable OBJECT"},
    {"paint", RunPaint, 2, 2, "paint OBJECT PNGFILE"},
    {"screenshot", RunScreenshot, 1, 2, "screenshot PNGFILE [OBJECT]"},
    {"expect-pixel", RunExpectPixel, 3, 3, "expect-pixel X Y RRGGBB"},
    {"expect-picture", RunExpectPicture, 2, 2, "expect-picture WIDTH HEIGHT"},
    {"hold", RunHold, 0, 0, "hold"},
    {"resources", RunResources, 0, 0, "resources"},
    {"expect", RunExpect, 2, 2, "expect VARIABLE TEXT"},
    {"expect-hex", RunExpectHex, 2, 2, "expect-hex VARIABLE \"HEX BYTES\""},
    {"expect-file", RunExpectFile, 2, 2, "expect-file VARIABLE PATH"},
    {"expect-unset", RunExpectUnset, 1, 1, "expect-unset VARIABLE"},
    {"expect-sets", RunExpectSets, 1, 1, "expect-sets COUNT"},
    {"expect-content", RunExpectContent, 2, 2, "expect-content PATH TEXT"},
    {"expect-content-hex", RunExpectContentHex, 2, 2, "expect-content-hex PATH \"HEX BYTES\""},
    {"expect-same-content", RunExpectSameContent, 2, 2, "expect-same-content PATH PATH"},
    {"expect-missing", RunExpectMissing, 1, 1, "expect-missing PATH"},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Command> Commands() { return kCommands; }

// Scans the table in order and returns the first entry whose name matches. It returns nullptr for
// an unknown name, which is how an unknown command is detected.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.Name == name) return &command;
  return nullptr;
}

// The whole word must parse as a base-10 int32. For example, "-7" gives -7. "12x" fails because
// end stops at 'x', "+3" and " 3" are rejected by from_chars, and a value outside the int32 range
// reports result_out_of_range. An index past the words throws std::out_of_range from at().
int32_t IntegerWord(const ScriptLine& line, size_t index) {
  const std::string& word = line.Words.at(index);
  int32_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size())
    throw ScriptError(line.Number, "'" + word + "' is not an integer");
  return value;
}

// Digits are taken in pairs, high nibble first, and only ' ' is skipped, so a pair may straddle a
// blank. For example, "4 14 2" gives the bytes 0x41 and 0x42. An empty or all-blank word yields an
// empty string, and a tab counts as a bad digit.
std::string HexWord(const ScriptLine& line, size_t index) {
  std::string bytes;
  int high = -1;
  for (char c : line.Words.at(index)) {
    if (c == ' ') continue;
    int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) throw ScriptError(line.Number, "not a hexadecimal digit: " + std::string(1, c));
    if (high < 0) {
      high = digit;
    } else {
      // The value is 0..255 and becomes one byte of the result.
      bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  // A digit left without its partner means the word had an odd number of digits.
  if (high >= 0) throw ScriptError(line.Number, "odd number of hexadecimal digits");
  return bytes;
}

}  // namespace nbhost
