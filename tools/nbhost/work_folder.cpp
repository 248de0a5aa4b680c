/*
 * Creates a folder under the system temporary path, named from the process id and a counter, and
 * deletes it with all it holds on destruction. RemoveTree works depth first: it deletes the files
 * of a folder, clearing their attributes first, recurses into subfolders, then removes the emptied
 * folder itself.
 */
#include "tools/nbhost/work_folder.h"

#include <windows.h>

#include <stdexcept>

namespace nbhost {

namespace {

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // The search lists "." and ".." too; recursing into them would never end.
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // A read-only file cannot be deleted, so its attributes are reset first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

WorkFolder::WorkFolder() {
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns the needed size when the buffer is too small, so a result of MAX_PATH or
  // more means the path did not fit.
  if (n == 0 || n >= MAX_PATH) throw std::runtime_error("no temporary folder");
  std::string base = std::string(temp) + "nbhost-" + std::to_string(GetCurrentProcessId());
  // Tries the suffixes -0 to -99 in turn; CreateDirectoryA fails on a folder that already exists,
  // so one left by an earlier run with the same process id is skipped.
  for (int i = 0; i < 100; ++i) {
    std::string candidate = base + "-" + std::to_string(i);
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a work folder under " + std::string(temp));
}

WorkFolder::~WorkFolder() {
  // A script may have made the folder current, which would keep it from going.
  char temp[MAX_PATH];
  if (GetTempPathA(MAX_PATH, temp)) SetCurrentDirectoryA(temp);
  RemoveTree(path_);
}

}  // namespace nbhost
