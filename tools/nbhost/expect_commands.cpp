// Expectations: each compares what the host now holds with what the script
// says and reports a difference as a failure of that line.
#include <windows.h>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

void ExpectValue(Session& s, const ScriptLine& line, const std::string& want) {
  const std::string& name = line.Words[1];
  const std::string* value = s.host.Variables.Find(name);
  if (!value)
    s.host.Out.Fail(line.Number, Quoted(name) + " was never set, expected " + Quoted(want));
  else if (*value != want)
    s.host.Out.Fail(line.Number, Quoted(name) + " is " + Quoted(*value) + ", expected " +
                                     Quoted(want));
}

std::string BytesFromHex(const ScriptLine& line, std::string_view hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) throw ScriptError(line.Number, "not a hexadecimal digit: " + std::string(1, c));
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  if (high >= 0) throw ScriptError(line.Number, "odd number of hexadecimal digits");
  return bytes;
}

std::string FileBytes(const ScriptLine& line, const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ScriptError(line.Number, "cannot read " + path);
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

}  // namespace

void RunExpect(Session& s, const ScriptLine& line) { ExpectValue(s, line, line.Words[2]); }

void RunExpectHex(Session& s, const ScriptLine& line) {
  ExpectValue(s, line, BytesFromHex(line, line.Words[2]));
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
  int32_t want = IntegerWord(line, 1);
  if (s.host.VariablesSet != want)
    s.host.Out.Fail(line.Number, "the last call set " + std::to_string(s.host.VariablesSet) +
                                     " variables, expected " + std::to_string(want));
}

}  // namespace nbhost
