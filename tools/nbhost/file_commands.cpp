// Commands that make the files and folders a script works with, and move the
// host's current folder, as an author's publication or the user would.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

// Writes the bytes `next` produces into a new file (an existing one is
// replaced), in pieces of up to 64 KiB.
template <class Producer>
void WriteFile(Session& s, const ScriptLine& line, const std::string& path, int64_t size,
               Producer&& next) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ScriptError(line.Number, "cannot create " + path);
  std::vector<char> piece;
  bool written = true;
  for (int64_t done = 0; written && done < size;) {
    piece.assign(static_cast<size_t>(std::min<int64_t>(size - done, 65536)), '\0');
    for (char& c : piece) c = next(done++);
    DWORD put = 0;
    written = ::WriteFile(file, piece.data(), static_cast<DWORD>(piece.size()), &put, nullptr) &&
              put == piece.size();
  }
  CloseHandle(file);
  if (!written) throw ScriptError(line.Number, "cannot write " + path);
  s.host.Out.Line("file " + Quoted(path) + " " + std::to_string(size) + " bytes");
}

void WriteText(Session& s, const ScriptLine& line, const std::string& path,
               const std::string& content) {
  WriteFile(s, line, path, static_cast<int64_t>(content.size()),
            [&](int64_t i) { return content[static_cast<size_t>(i)]; });
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size)) bytes.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

void RunMakeFile(Session& s, const ScriptLine& line) { WriteText(s, line, line.Words[1], line.Words[2]); }

void RunMakeFileHex(Session& s, const ScriptLine& line) {
  WriteText(s, line, line.Words[1], HexWord(line, 2));
}

// SIZE bytes counting 00, 01 ... FF and round again: every byte value, in a
// file of any size.
void RunMakeFileBytes(Session& s, const ScriptLine& line) {
  int32_t size = IntegerWord(line, 2);
  if (size < 0) throw ScriptError(line.Number, "a size cannot be negative");
  WriteFile(s, line, line.Words[1], size, [](int64_t i) { return static_cast<char>(i & 0xFF); });
}

void RunMakeFolder(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  if (!CreateDirectoryA(path.c_str(), nullptr))
    throw ScriptError(line.Number, "cannot create the folder " + path);
  s.host.Out.Line("folder " + Quoted(path));
}

void RunMakeReadOnly(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_READONLY))
    throw ScriptError(line.Number, "cannot make " + path + " read-only");
  s.host.Out.Line("read-only " + Quoted(path));
}

void RunShowFile(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  std::optional<std::string> content = ReadFileBytes(path);
  if (!content) throw ScriptError(line.Number, "cannot read " + path);
  s.host.Out.Line("file " + Quoted(path) + " holds " + Quoted(*content));
}

// Another program holding the file open for reading and writing: nobody else may
// open it, or with "readers" others may read it but not write it.
void RunLock(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  const bool readers = line.Words.size() == 3;
  if (readers && line.Words[2] != "readers") throw ScriptError(line.Number, "usage: lock PATH [readers]");
  if (s.host.LockedFiles.count(path)) throw ScriptError(line.Number, path + " is locked already");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            readers ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ScriptError(line.Number, "cannot open " + path);
  s.host.LockedFiles[path] = file;
  s.host.Out.Line("locked " + Quoted(path) + (readers ? " (readers allowed)" : ""));
}

void RunUnlock(Session& s, const ScriptLine& line) {
  auto locked = s.host.LockedFiles.find(line.Words[1]);
  if (locked == s.host.LockedFiles.end())
    throw ScriptError(line.Number, line.Words[1] + " is not locked");
  CloseHandle(locked->second);
  s.host.LockedFiles.erase(locked);
  s.host.Out.Line("unlocked " + Quoted(line.Words[1]));
}

// Relative file names of actions are taken from here, as NeoBook's own
// current folder.
void RunChangeFolder(Session& s, const ScriptLine& line) {
  const std::string& path = line.Words[1];
  if (!SetCurrentDirectoryA(path.c_str()))
    throw ScriptError(line.Number, "cannot change to the folder " + path);
  s.host.Out.Line("current folder " + Quoted(path));
}

}  // namespace nbhost
