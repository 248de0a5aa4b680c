// The file layer under the engine's file streams: Windows sharing semantics in the
// win32 build, the nearest POSIX equivalents natively. Paths are 8-bit ANSI texts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace ostrel::platform {

enum class FileAccess { Read, Write, ReadWrite };
enum class FileShare { None, Read, ReadWrite };    // what others may do meanwhile
// CreateNew refuses a name that exists; CreateAlways truncates an existing file.
enum class FileCreate { OpenExisting, CreateAlways, CreateNew };

enum class SeekOrigin { Begin, Current, End };

class FileHandle {
 public:
  virtual ~FileHandle() = default;
  // Both return the number of bytes moved, or -1 on an error (LastError set).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;  // new position or -1
  virtual int64_t Size() = 0;                                   // -1 on an error
  // Truncates or extends the file to `size` bytes (new bytes are zero); the
  // position moves to the new end, as SetEndOfFile leaves it.
  virtual bool SetSize(int64_t size) = 0;
  // Returns once what was written is on the disk.
  virtual bool Flush() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True for an existing file. False for a folder (with the reason opening it as
  // a file gives), for nothing of that name (not found), and for what the
  // system cannot tell (with that reason): LastError says which.
  virtual bool FileExists(const std::string& path) = 0;
  // Whether a failure code means that nothing of that name exists (neither the
  // file nor, where the system tells them apart, its folder).
  virtual bool IsNotFound(uint32_t code) const = 0;
  // Null on failure, with the reason kept for LastError.
  virtual std::unique_ptr<FileHandle> Open(const std::string& path, FileAccess access,
                                           FileShare share, FileCreate create) = 0;
  // Renames a file; never replaces an existing `to`, and returns once the move
  // is on the disk.
  virtual bool MoveFile(const std::string& from, const std::string& to) = 0;
  // Puts the closed file `replacement` in the place of the existing file
  // `target` in one step, as ReplaceFileA: the target keeps its attributes and
  // the letter case of its name, and its previous contents stay under `backup`
  // unless that is empty (an existing file of that name is replaced). Refused
  // for a read-only target and for a target or replacement that is open; on
  // failure every name holds what it held before.
  virtual bool ReplaceFile(const std::string& target, const std::string& replacement,
                           const std::string& backup) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  // The code of the last failure of this layer on this thread, and the system's
  // text for a code (without trailing full stops, blanks or line breaks).
  virtual uint32_t LastError() const = 0;
  virtual std::string ErrorText(uint32_t code) const = 0;
  // The system's text for the last failure.
  std::string LastErrorText() const { return ErrorText(LastError()); }
};

// Whether Windows takes the path for a device rather than a file: its last part
// is NUL, CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, CONIN$ or CONOUT$, in any
// letter case, with or without an extension ("NUL.txt"), blanks before it or a
// colon after it, in any folder. There is nothing on disk to read or replace
// under such a name, and reading or writing the device may wait for ever (a
// serial port, a console), so the file layers refuse it with kDeviceNameCode.
bool IsDeviceName(const std::string& path);

// The failure code of a device name given as a file. Bit 29 marks a code of the
// application's own on Windows; no POSIX errno value comes near it.
inline constexpr uint32_t kDeviceNameCode = 0x20000001;
inline constexpr char kDeviceNameText[] =
    "The name is that of a device (NUL, CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, "
    "CONIN$, CONOUT$), not of a file";

// A name beside `path`, in the same folder, that nothing has yet: `path`, ".~",
// eight hexadecimal digits and `extension`. Names the temporary files of a
// replacement, which must lie on the target's volume. Empty when none of a
// bounded number of tries is free (a file system that answers that every name
// exists); the caller then fails with kNoUnusedNameText.
std::string UnusedNameBeside(FileSystem& files, const std::string& path,
                             const std::string& extension);
inline constexpr char kNoUnusedNameText[] = "No unused name for a temporary file beside it";

// The file layer in use: the operating system's, unless a test installed another.
FileSystem& Files();
// The operating system's file layer.
FileSystem& SystemFiles();

// Puts `files` in the place of the layer in use while it lives (for tests, which
// inject failures this way).
class ScopedFiles {
 public:
  explicit ScopedFiles(FileSystem& files);
  ~ScopedFiles();
  ScopedFiles(const ScopedFiles&) = delete;
  ScopedFiles& operator=(const ScopedFiles&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace ostrel::platform
