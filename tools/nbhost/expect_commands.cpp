// Expectations: each compares what the host now holds with what the script
// says and reports a difference as a failure of that line.
#include <windows.h>

#include <optional>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

// Fails the line when variable Words[1] was never set or differs from `want` byte for byte.
void ExpectValue(Session& s, const ScriptLine& line, const std::string& want) {
  const std::string& name = line.Words[1];
  const std::string* value = s.host.Variables.Find(name);
  if (!value)
    s.host.Out.Fail(line.Number, Quoted(name) + " was never set, expected " + Quoted(want));
  else if (*value != want)
    s.host.Out.Fail(line.Number, Quoted(name) + " is " + Quoted(*value) + ", expected " +
                                     Quoted(want));
}

// An expected-content file that cannot be read throws a ScriptError, unlike an unreadable file
// being checked, which only fails the line.
std::string FileBytes(const ScriptLine& line, const std::string& path) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) throw ScriptError(line.Number, "cannot read " + path);
  return *bytes;
}

// Where two contents part, told briefly enough for files of any size.
std::string Difference(std::string_view have, std::string_view want) {
  // `at` ends as the length of the common prefix: "abcd" against "abXd" gives 2, and when one
  // content is a prefix of the other it is the shorter size.
  size_t at = 0;
  while (at < have.size() && at < want.size() && have[at] == want[at]) ++at;
  std::string text = "has " + std::to_string(have.size()) + " bytes, expected " +
                     std::to_string(want.size()) + "; first difference at byte " +
                     std::to_string(at);
  // Both contents are quoted only when each is at most 160 bytes, which keeps reports on large
  // files short.
  if (have.size() <= 160 && want.size() <= 160) text += ": " + Quoted(have) + " vs " + Quoted(want);
  return text;
}

void ExpectContent(Session& s, const ScriptLine& line, const std::string& path,
                   const std::string& want) {
  std::optional<std::string> have = ReadFileBytes(path);
  // An unreadable file fails this line instead of throwing, so the script goes on to its later
  // lines.
  if (!have)
    s.host.Out.Fail(line.Number, Quoted(path) + " cannot be read");
  else if (*have != want)
    s.host.Out.Fail(line.Number, Quoted(path) + " " + Difference(*have, want));
}

}  // namespace

void RunExpect(Session& s, const ScriptLine& line) { ExpectValue(s, line, line.Words[2]); }

void RunExpectHex(Session& s, const ScriptLine& line) {
  ExpectValue(s, line, HexWord(line, 2));
}

void RunExpectFile(Session& s, const ScriptLine& line) {
  ExpectValue(s, line, FileBytes(line, line.Words[2]));
}

void RunExpectUnset(Session& s, const ScriptLine& line) {
  const std::string& name = line.Words[1];
  if (const std::string* value = s.host.Variables.Find(name))
    s.host.Out.Fail(line.Number, Quoted(name) + " is " + Quoted(*value) + ", expected it unset");
}

void RunExpectSets(Session& s, const ScriptLine& line) {
  // Compares with the host's count of variable sets since the last call into the plug-in began;
  // expecting 0 checks that the call set nothing.
  int32_t want = IntegerWord(line, 1);
  if (s.host.VariablesSet != want)
    s.host.Out.Fail(line.Number, "the last call set " + std::to_string(s.host.VariablesSet) +
                                     " variables, expected " + std::to_string(want));
}

void RunExpectContent(Session& s, const ScriptLine& line) {
  ExpectContent(s, line, line.Words[1], line.Words[2]);
}

void RunExpectContentHex(Session& s, const ScriptLine& line) {
  ExpectContent(s, line, line.Words[1], HexWord(line, 2));
}

void RunExpectSameContent(Session& s, const ScriptLine& line) {
  // Words[2] is read first; if it cannot be read, the ScriptError is thrown before Words[1] is
  // looked at.
  ExpectContent(s, line, line.Words[1], FileBytes(line, line.Words[2]));
}

void RunExpectMissing(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  // An existing folder of that name fails too, since GetFileAttributesA succeeds for folders as
  // well as files.
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
    s.host.Out.Fail(line.Number, Quoted(path) + " exists, expected nothing of that name");
}

}  // namespace nbhost
