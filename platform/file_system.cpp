// Which file layer the engine uses (the system's, or one a test put in its place),
// and names for temporary files beside a file.
#include "platform/file_system.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace ostrel::platform {

namespace {

FileSystem* installed = nullptr;

// Random names of 32 bits hardly ever meet an existing one: a name still taken
// after this many tries means that the folder answers for every name.
constexpr int kNameTries = 64;

bool SameLatinLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsDeviceName(const std::string& path) {
  std::string_view name(path);
  // The last part of the path; "C:NUL" names NUL in the current folder of C:.
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  // Windows ignores what follows the first dot or colon, and blanks before it.
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  static constexpr std::array<std::string_view, 6> kPlain = {"NUL", "CON",    "PRN",
                                                             "AUX", "CONIN$", "CONOUT$"};
  for (std::string_view device : kPlain) {
    if (SameLatinLetters(name, device)) return true;
  }
  return name.size() == 4 && name[3] >= '1' && name[3] <= '9' &&
         (SameLatinLetters(name.substr(0, 3), "COM") || SameLatinLetters(name.substr(0, 3), "LPT"));
}

std::string UnusedNameBeside(FileSystem& files, const std::string& path,
                             const std::string& extension) {
  // Different in each call and each process, so that a name is rarely tried twice.
  static uint32_t counter = 0;
  uint32_t seed = static_cast<uint32_t>(
                      std::chrono::steady_clock::now().time_since_epoch().count()) *
                  2654435761u;
  for (int tries = 0; tries < kNameTries; ++tries) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", seed + 0x9E3779B9u * ++counter);
    std::string name = path + ".~" + digits + extension;
    // A name that cannot be a file for another reason fails where it is used.
    if (!files.FileExists(name)) return name;
  }
  return std::string();
}

FileSystem& Files() { return installed ? *installed : SystemFiles(); }

ScopedFiles::ScopedFiles(FileSystem& files) : previous_(installed) { installed = &files; }

ScopedFiles::~ScopedFiles() { installed = previous_; }

}  // namespace ostrel::platform
