// The file layer under the engine's file streams: Windows sharing semantics in the
// win32 build, the nearest POSIX equivalents natively. Paths are 8-bit ANSI texts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace ostrel::platform {

enum class FileAccess { Read, Write, ReadWrite };
enum class FileShare { None, Read, ReadWrite };    // what others may do meanwhile
enum class FileCreate { OpenExisting, CreateAlways };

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
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True for an existing file, false for a folder or nothing.
  virtual bool FileExists(const std::string& path) = 0;
  // Null on failure, with the reason kept for LastError.
  virtual std::unique_ptr<FileHandle> Open(const std::string& path, FileAccess access,
                                           FileShare share, FileCreate create) = 0;
  virtual bool MoveFile(const std::string& from, const std::string& to) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  // The code of the last failure of this layer on this thread, and the system's
  // text for a code (without trailing full stops, blanks or line breaks).
  virtual uint32_t LastError() const = 0;
  virtual std::string ErrorText(uint32_t code) const = 0;
  // The system's text for the last failure.
  std::string LastErrorText() const { return ErrorText(LastError()); }
};

FileSystem& Files();

}  // namespace ostrel::platform
