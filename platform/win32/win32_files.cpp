// The file layer of the Windows build: the kernel's own files, sharing modes and
// error texts.
#include "platform/win32/windows_api.h"

#include <algorithm>
#include <string>

#include "platform/error_text.h"
#include "platform/file_system.h"

namespace ostrel::platform {

namespace {

// Kept apart from GetLastError, which any later system call may overwrite.
thread_local uint32_t lastError = 0;

bool Fail(DWORD code = GetLastError()) {
  lastError = code;
  return false;
}

int64_t FailedCount(DWORD code = GetLastError()) {
  Fail(code);
  return -1;
}

bool FullPath(const std::string& path, std::string& full) {
  char buffer[MAX_PATH];
  char* name = nullptr;
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, &name);
  if (length == 0) return Fail();
  if (length >= MAX_PATH) return Fail(ERROR_FILENAME_EXCED_RANGE);
  full.assign(buffer, length);
  return true;
}

// The full path of an existing file with its name spelled as on the disk, which
// may differ in letter case from the name asked for.
bool NameOnDisk(const std::string& path, std::string& onDisk) {
  if (!FullPath(path, onDisk)) return false;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(onDisk.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return Fail();
  FindClose(search);
  onDisk = onDisk.substr(0, onDisk.find_last_of('\\') + 1) + found.cFileName;
  return true;
}

// ReadFile and WriteFile move at most this much per call.
constexpr int64_t kMaxTransfer = 1 << 30;

class Win32File final : public FileHandle {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}
  ~Win32File() override { CloseHandle(handle_); }

  int64_t Read(void* buffer, int64_t count) override {
    if (count < 0) return FailedCount(ERROR_INVALID_PARAMETER);
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      DWORD want = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
      DWORD got = 0;
      if (!ReadFile(handle_, out + done, want, &got, nullptr)) return FailedCount();
      if (got == 0) break;  // end of file
      done += got;
    }
    return done;
  }

  int64_t Write(const void* buffer, int64_t count) override {
    if (count < 0) return FailedCount(ERROR_INVALID_PARAMETER);
    const auto* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      DWORD want = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
      DWORD put = 0;
      if (!WriteFile(handle_, in + done, want, &put, nullptr)) return FailedCount();
      if (put == 0) return FailedCount(ERROR_WRITE_FAULT);
      done += put;
    }
    return done;
  }

  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN
                   : origin == SeekOrigin::Current ? FILE_CURRENT
                                                   : FILE_END;
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(handle_, distance, &position, method)) return FailedCount();
    return position.QuadPart;
  }

  int64_t Size() override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) return FailedCount();
    return size.QuadPart;
  }

  bool SetSize(int64_t size) override {
    if (size < 0) return Fail(ERROR_INVALID_PARAMETER);
    LARGE_INTEGER distance;
    distance.QuadPart = size;
    if (!SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN)) return Fail();
    return SetEndOfFile(handle_) || Fail();
  }

  bool Flush() override { return FlushFileBuffers(handle_) || Fail(); }

 private:
  HANDLE handle_;
};

// Refuses a device name given as a file, before the system opens the device.
bool IsDevice(const std::string& path) { return IsDeviceName(path) && !Fail(kDeviceNameCode); }

class Win32FileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    if (IsDevice(path)) return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail();
    // What opening a folder as a file answers.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(ERROR_ACCESS_DENIED);
    return true;
  }

  bool IsNotFound(uint32_t code) const override {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  }

  std::unique_ptr<FileHandle> Open(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override {
    if (IsDevice(path)) return nullptr;
    DWORD desired = access == FileAccess::Read    ? GENERIC_READ
                    : access == FileAccess::Write ? GENERIC_WRITE
                                                  : GENERIC_READ | GENERIC_WRITE;
    DWORD sharing = share == FileShare::None   ? 0
                    : share == FileShare::Read ? FILE_SHARE_READ
                                               : FILE_SHARE_READ | FILE_SHARE_WRITE;
    DWORD disposition = create == FileCreate::OpenExisting   ? OPEN_EXISTING
                        : create == FileCreate::CreateAlways ? CREATE_ALWAYS
                                                             : CREATE_NEW;
    // Windows refuses to write a read-only file; Wine running as root would not,
    // because the owner's missing write permission does not stop root.
    if (disposition != CREATE_NEW && (desired & GENERIC_WRITE || disposition == CREATE_ALWAYS)) {
      DWORD attributes = GetFileAttributesA(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        Fail(ERROR_ACCESS_DENIED);
        return nullptr;
      }
    }
    HANDLE handle = CreateFileA(path.c_str(), desired, sharing, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      Fail();
      return nullptr;
    }
    return std::make_unique<Win32File>(handle);
  }

  bool MoveFile(const std::string& from, const std::string& to) override {
    if (IsDevice(from) || IsDevice(to)) return false;
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) || Fail();
  }

  bool ReplaceFile(const std::string& target, const std::string& replacement,
                   const std::string& backup) override {
    if (IsDevice(target) || IsDevice(replacement) || IsDevice(backup)) return false;
    // Wine's ReplaceFileA fails on names relative to the current folder, and
    // gives the target the name as asked for rather than the one on the disk.
    std::string fullTarget, fullReplacement, fullBackup;
    if (!NameOnDisk(target, fullTarget) || !FullPath(replacement, fullReplacement)) {
      return false;
    }
    DWORD attributes = GetFileAttributesA(fullTarget.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail();
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
      return Fail(ERROR_ACCESS_DENIED);
    }
    // ReplaceFileA carries the target's attributes over on Windows; Wine leaves
    // the replacement its own. Given to the replacement first, they stay either way.
    constexpr DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD kept = attributes & kKept;
    if (!SetFileAttributesA(fullReplacement.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL)) {
      return Fail();
    }
    // Always with a name for the previous contents: when the replacement cannot
    // take the target's name after the target has left it, the target comes back
    // from there. Without a backup that name is temporary.
    if (backup.empty()) {
      fullBackup = UnusedNameBeside(*this, fullTarget, ".old");
      if (fullBackup.empty()) return Fail(ERROR_FILE_EXISTS);
    } else if (!FullPath(backup, fullBackup)) {
      return false;
    }
    if (!ReplaceFileA(fullTarget.c_str(), fullReplacement.c_str(), fullBackup.c_str(),
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      DWORD code = GetLastError();
      if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        MoveFileExA(fullBackup.c_str(), fullTarget.c_str(), MOVEFILE_WRITE_THROUGH);
      }
      return Fail(code);
    }
    if (backup.empty()) DeleteFileA(fullBackup.c_str());
    return true;
  }

  bool DeleteFile(const std::string& path) override {
    if (IsDevice(path)) return false;
    return ::DeleteFileA(path.c_str()) || Fail();
  }

  uint32_t LastError() const override { return lastError; }

  std::string ErrorText(uint32_t code) const override {
    if (code == kDeviceNameCode) return kDeviceNameText;
    char* buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                  FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageA(flags, nullptr, code, LANG_USER_DEFAULT,
                                  reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length == 0) {
      // No text in the user's language: whatever language the system has.
      length = FormatMessageA(flags, nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0,
                              nullptr);
    }
    std::string text;
    if (length != 0 && buffer) text.assign(buffer, std::min<DWORD>(length, 256));
    if (buffer) LocalFree(buffer);
    text = TrimErrorText(std::move(text));
    if (text.empty()) text = "Unknown error " + std::to_string(code);
    return text;
  }
};

}  // namespace

FileSystem& SystemFiles() {
  // Never destroyed: nothing of the module runs when it is unloaded.
  static Win32FileSystem* files = new Win32FileSystem;
  return *files;
}

}  // namespace ostrel::platform
