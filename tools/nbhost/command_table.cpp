#include <charconv>

#include "tools/nbhost/commands.h"

namespace nbhost {

namespace {

constexpr Command kCommands[] = {
    {"startup", RunStartup, 0, 0, "startup"},
    {"init", RunInit, 0, 0, "init"},
    {"register", RunRegister, 0, 0, "register"},
    {"interface", RunInterface, 0, 0, "interface"},
    {"exec", RunExec, 1, kAnyNumber, "exec ACTION [PARAMETER...] [=> true|false]"},
    {"message", RunMessage, 1, 1, "message CODE"},
    {"about", RunAbout, 0, 0, "about"},
    {"object", RunObject, 5, 5, "object NAME LEFT TOP WIDTH HEIGHT"},
    {"set", RunSet, 2, 2, "set VARIABLE VALUE"},
    {"request", RunRequest, 2, 3, "request CODE answer TEXT | request CODE none"},
    {"echo", RunEcho, 0, kAnyNumber, "echo [TEXT...]"},
    {"expect", RunExpect, 2, 2, "expect VARIABLE TEXT"},
    {"expect-hex", RunExpectHex, 2, 2, "expect-hex VARIABLE \"HEX BYTES\""},
    {"expect-file", RunExpectFile, 2, 2, "expect-file VARIABLE PATH"},
    {"expect-unset", RunExpectUnset, 1, 1, "expect-unset VARIABLE"},
    {"expect-sets", RunExpectSets, 1, 1, "expect-sets COUNT"},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.Name == name) return &command;
  return nullptr;
}

int32_t IntegerWord(const ScriptLine& line, size_t index) {
  const std::string& word = line.Words.at(index);
  int32_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size())
    throw ScriptError(line.Number, "'" + word + "' is not an integer");
  return value;
}

}  // namespace nbhost
