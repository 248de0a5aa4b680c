// The file layer over POSIX. Windows lets a program say what others may do with a
// file while it holds it open; POSIX has no such thing, so the sharing modes are
// enforced among the handles of this process, per file identity (device and
// inode). A read-only file (no owner write permission, the nearest thing to the
// read-only attribute) refuses writing even to root.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/error_text.h"
#include "platform/file_system.h"

namespace ostrel::platform {

namespace {

thread_local uint32_t lastError = 0;

bool Fail(int code) {
  lastError = static_cast<uint32_t>(code);
  return false;
}

int64_t FailedCount(int code) {
  Fail(code);
  return -1;
}

std::unique_ptr<FileHandle> NoFile(int code) {
  Fail(code);
  return nullptr;
}

bool Reads(FileAccess a) { return a != FileAccess::Write; }
bool Writes(FileAccess a) { return a != FileAccess::Read; }
bool AllowsRead(FileShare s) { return s != FileShare::None; }
bool AllowsWrite(FileShare s) { return s == FileShare::ReadWrite; }

struct OpenEntry {
  dev_t device;
  ino_t inode;
  FileAccess access;
  FileShare share;
  const void* owner;
};

// The open handles of this process, as Windows' sharing check sees them.
class ShareRegistry {
 public:
  // Registers a new handle unless an open one forbids it or is forbidden by it.
  bool Acquire(const OpenEntry& entry) {
    std::lock_guard lock(mutex_);
    for (const OpenEntry& held : entries_) {
      if (held.device != entry.device || held.inode != entry.inode) continue;
      bool refused = (Reads(entry.access) && !AllowsRead(held.share)) ||
                     (Writes(entry.access) && !AllowsWrite(held.share)) ||
                     (Reads(held.access) && !AllowsRead(entry.share)) ||
                     (Writes(held.access) && !AllowsWrite(entry.share));
      if (refused) return false;
    }
    entries_.push_back(entry);
    return true;
  }

  void Release(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [owner](const OpenEntry& e) { return e.owner == owner; });
  }

  // Windows refuses to move or delete a file that is open without delete sharing,
  // which this layer never grants.
  bool IsOpen(dev_t device, ino_t inode) {
    std::lock_guard lock(mutex_);
    for (const OpenEntry& held : entries_) {
      if (held.device == device && held.inode == inode) return true;
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<OpenEntry> entries_;
};

ShareRegistry& Registry() {
  static ShareRegistry registry;
  return registry;
}

// Puts a change of the folder's names on the disk, as MOVEFILE_WRITE_THROUGH
// does; a folder that cannot be synchronised (some file systems) is left as it is.
void SyncFolderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// EBUSY stands for Windows' sharing violation.
constexpr int kSharingViolation = EBUSY;

class PosixFile final : public FileHandle {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    Registry().Release(this);
    ::close(fd_);
  }

  int64_t Read(void* buffer, int64_t count) override {
    if (count < 0) return FailedCount(EINVAL);
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      ssize_t n = ::read(fd_, out + done, static_cast<size_t>(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return FailedCount(errno);
      if (n == 0) break;  // end of file
      done += n;
    }
    return done;
  }

  int64_t Write(const void* buffer, int64_t count) override {
    if (count < 0) return FailedCount(EINVAL);
    const auto* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      ssize_t n = ::write(fd_, in + done, static_cast<size_t>(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return FailedCount(n < 0 ? errno : EIO);
      done += n;
    }
    return done;
  }

  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    int whence = origin == SeekOrigin::Begin ? SEEK_SET
                 : origin == SeekOrigin::Current ? SEEK_CUR
                                                 : SEEK_END;
    off_t pos = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (pos < 0) return FailedCount(errno);
    return pos;
  }

  int64_t Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return FailedCount(errno);
    return st.st_size;
  }

  bool SetSize(int64_t size) override {
    if (size < 0) return Fail(EINVAL);
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return Fail(errno);
    return ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) >= 0 || Fail(errno);
  }

  bool Flush() override { return ::fsync(fd_) == 0 || Fail(errno); }

 private:
  int fd_;
};

// Refuses a device name given as a file, as the Windows layer does, so that the
// engine's answers to one can be tested here.
bool IsDevice(const std::string& path) { return IsDeviceName(path) && !Fail(kDeviceNameCode); }

class PosixFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    if (IsDevice(path)) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Fail(errno);
    return !S_ISDIR(st.st_mode) || Fail(EISDIR);
  }

  bool IsNotFound(uint32_t code) const override { return code == ENOENT || code == ENOTDIR; }

  std::unique_ptr<FileHandle> Open(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override {
    if (IsDevice(path)) return nullptr;
    int flags = access == FileAccess::Read    ? O_RDONLY
                : access == FileAccess::Write ? O_WRONLY
                                              : O_RDWR;
    // Truncation waits until the sharing check has passed, as on Windows.
    if (create == FileCreate::CreateAlways) flags |= O_CREAT;
    if (create == FileCreate::CreateNew) flags |= O_CREAT | O_EXCL;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return NoFile(errno);
    auto file = std::make_unique<PosixFile>(fd);

    struct stat st;
    if (::fstat(fd, &st) != 0) return NoFile(errno);
    if (S_ISDIR(st.st_mode)) return NoFile(EISDIR);
    bool writes = Writes(access) || create != FileCreate::OpenExisting;
    if (writes && (st.st_mode & S_IWUSR) == 0) return NoFile(EACCES);
    if (!Registry().Acquire({st.st_dev, st.st_ino, access, share, file.get()})) {
      return NoFile(kSharingViolation);
    }
    if (create == FileCreate::CreateAlways && ::ftruncate(fd, 0) != 0) {
      return NoFile(errno);
    }
    return file;
  }

  bool MoveFile(const std::string& from, const std::string& to) override {
    if (IsDevice(from) || IsDevice(to)) return false;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) return Fail(errno);
    if (Registry().IsOpen(st.st_dev, st.st_ino)) return Fail(kSharingViolation);
    // Never replaces an existing target, as MoveFileA.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolderOf(to);
      return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return Fail(errno);
    // A file system without RENAME_NOREPLACE: check first, then rename.
    struct stat target;
    if (::lstat(to.c_str(), &target) == 0) return Fail(EEXIST);
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(errno);
    SyncFolderOf(to);
    return true;
  }

  bool ReplaceFile(const std::string& target, const std::string& replacement,
                   const std::string& backup) override {
    if (IsDevice(target) || IsDevice(replacement) || IsDevice(backup)) return false;
    struct stat st, replacing;
    if (::lstat(target.c_str(), &st) != 0) return Fail(errno);
    if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) return Fail(EACCES);
    if (::lstat(replacement.c_str(), &replacing) != 0) return Fail(errno);
    if (Registry().IsOpen(st.st_dev, st.st_ino) ||
        Registry().IsOpen(replacing.st_dev, replacing.st_ino)) {
      return Fail(kSharingViolation);
    }
    // An old backup is replaced as MoveFileEx replaces a file: not when it is
    // open or read-only.
    struct stat old;
    if (!backup.empty() && ::lstat(backup.c_str(), &old) == 0) {
      if (Registry().IsOpen(old.st_dev, old.st_ino)) return Fail(kSharingViolation);
      if (S_ISDIR(old.st_mode) || (old.st_mode & S_IWUSR) == 0) return Fail(EACCES);
    }
    // The target's permissions, and its owner where this process may give it.
    if (::chmod(replacement.c_str(), st.st_mode & 07777) != 0) return Fail(errno);
    if (::chown(replacement.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM) {
      return Fail(errno);
    }
    if (!backup.empty() && ::rename(target.c_str(), backup.c_str()) != 0) return Fail(errno);
    // Without a backup this is the one step: the target never goes missing.
    if (::rename(replacement.c_str(), target.c_str()) != 0) {
      int code = errno;
      if (!backup.empty()) ::rename(backup.c_str(), target.c_str());
      return Fail(code);
    }
    SyncFolderOf(target);
    return true;
  }

  bool DeleteFile(const std::string& path) override {
    if (IsDevice(path)) return false;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Fail(errno);
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (Registry().IsOpen(st.st_dev, st.st_ino)) return Fail(kSharingViolation);
    // Windows will not delete a read-only file.
    if ((st.st_mode & S_IWUSR) == 0) return Fail(EACCES);
    return ::unlink(path.c_str()) == 0 || Fail(errno);
  }

  uint32_t LastError() const override { return lastError; }

  std::string ErrorText(uint32_t code) const override {
    if (code == kDeviceNameCode) return kDeviceNameText;
    char buffer[256];
    // The GNU strerror_r answers a pointer that may or may not be the buffer.
    return TrimErrorText(::strerror_r(static_cast<int>(code), buffer, sizeof buffer));
  }
};

}  // namespace

FileSystem& SystemFiles() {
  static PosixFileSystem files;
  return files;
}

}  // namespace ostrel::platform
