// The host script: one command per line, words separated by blanks.
//
//   # a comment (also after a command)
//   object Rect1 10 10 400 300
//   exec TamloCreate Rect1 16 4 8 "[Pos]" => true
//   expect "[LastError]" "Объект с именем Rect1 не существует."
//
// A word in double quotes may hold blanks and the escapes \" \\ \n \r \t and
// \xNN (a raw byte, not converted). ${NAME} anywhere in a word is replaced by a
// substitution the runner provides (SCRIPTDIR, WORK). Everything else is UTF-8
// in the file and becomes host bytes (the system's ANSI code page).
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nbhost {

struct ScriptLine {
  int Number;                      // 1-based line in the file
  std::vector<std::string> Words;  // host bytes; Words[0] is the command
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), Line(line) {}
  int Line;
};

using Substitutions = std::map<std::string, std::string>;

// Splits the script into its non-empty lines; throws ScriptError on an unclosed
// quote, a bad escape or an unknown substitution.
std::vector<ScriptLine> ParseScript(std::string_view text, const Substitutions& substitutions);

}  // namespace nbhost
