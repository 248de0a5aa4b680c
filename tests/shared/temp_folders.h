// Scratch folders for tests that work with real files, on either platform: made
// empty, removed with everything in them (read-only files included); and short
// fingerprints of file contents for comparing whole folders.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#else
#include <stdlib.h>

#include <filesystem>
#include <system_error>
#endif

namespace ostrel::testing_files {

// The size and a hash of some contents: short enough to show in a failure.
inline std::string Fingerprint(std::string_view content) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : content) hash = (hash ^ c) * 16777619u;
  return std::to_string(content.size()) + " bytes, hash " + std::to_string(hash);
}

#ifdef _WIN32

inline std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir + "\\" + name;
}

inline void RemoveTempDir(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(JoinPath(dir, "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = JoinPath(dir, name);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTempDir(path);
        continue;
      }
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(dir.c_str());
}

// `name` keeps the folders of different tests apart, the process id those of
// different runs.
inline std::string MakeTempDir(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string dir =
      std::string(temp) + "ostrel_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  RemoveTempDir(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

#else

inline std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir + "/" + name;
}

inline void RemoveTempDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Folders a test made unwritable must be opened up before their files can go.
  for (auto it = fs::recursive_directory_iterator(dir, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir, ignored);
}

inline std::string MakeTempDir(const std::string& name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("ostrel-" + name + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

#endif

}  // namespace ostrel::testing_files
