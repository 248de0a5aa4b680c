// Which file layer the engine uses (the system's, or one a test put in its place),
// and names for temporary files beside a file.
#include "platform/file_system.h"

#include <chrono>
#include <cstdio>

namespace ostrel::platform {

namespace {

FileSystem* installed = nullptr;

}  // namespace

std::string UnusedNameBeside(FileSystem& files, const std::string& path,
                             const std::string& extension) {
  // Different in each call and each process, so that a name is rarely tried twice.
  static uint32_t counter = 0;
  uint32_t seed = static_cast<uint32_t>(
                      std::chrono::steady_clock::now().time_since_epoch().count()) *
                  2654435761u;
  for (;;) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", seed + 0x9E3779B9u * ++counter);
    std::string name = path + ".~" + digits + extension;
    // A name that cannot be a file for another reason fails where it is used.
    if (!files.FileExists(name)) return name;
  }
}

FileSystem& Files() { return installed ? *installed : SystemFiles(); }

ScopedFiles::ScopedFiles(FileSystem& files) : previous_(installed) { installed = &files; }

ScopedFiles::~ScopedFiles() { installed = previous_; }

}  // namespace ostrel::platform
