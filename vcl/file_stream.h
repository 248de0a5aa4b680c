// File streams: THandleStream over an open file of the platform's file layer, and
// TFileStream, which opens or creates a file by name with the component library's
// mode words and raises its error texts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "vcl/streams.h"

namespace ostrel {

// Mode words: one access value or fmCreate, combined with one sharing value.
inline constexpr uint16_t fmCreate = 0xFFFF;  // create or truncate, read and write, exclusive
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareCompat = 0x0000;     // as exclusive
inline constexpr uint16_t fmShareExclusive = 0x0010;  // nobody else may open it
inline constexpr uint16_t fmShareDenyWrite = 0x0020;  // others may read
inline constexpr uint16_t fmShareDenyNone = 0x0040;   // others may read and write

// A stream over an open file. Reads and writes move bytes at the file's current
// position; a failure of the file layer raises EReadError or EWriteError with the
// system's reason (an end of file is no failure: Read then moves fewer bytes).
class THandleStream : public TStream {
 public:
  // A null handle raises EStreamError "Invalid stream handle".
  explicit THandleStream(std::unique_ptr<platform::FileHandle> handle);
  ~THandleStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  // Truncates or extends the file (added bytes are zero); the position moves to
  // the new end.
  void SetSize(int64_t newSize) override;

  platform::FileHandle& Handle() { return *handle_; }

 protected:
  THandleStream() = default;
  void SetHandle(std::unique_ptr<platform::FileHandle> handle) { handle_ = std::move(handle); }
  // The file's name for error texts; empty for a handle of unknown origin.
  virtual std::string StreamName() const { return std::string(); }

 private:
  [[noreturn]] void FailRead() const;
  [[noreturn]] void FailWrite() const;

  std::unique_ptr<platform::FileHandle> handle_;
};

// A file opened by name. A failed open raises EFOpenError "Cannot open file "%s".
// %s", a failed create EFCreateError "Cannot create file "%s". %s" (the name and the
// system's reason). The file is closed when the stream is destroyed.
class TFileStream : public THandleStream {
 public:
  TFileStream(const std::string& fileName, uint16_t mode);

  const std::string& FileName() const { return fileName_; }

 protected:
  std::string StreamName() const override { return fileName_; }

 private:
  std::string fileName_;
};

}  // namespace ostrel
