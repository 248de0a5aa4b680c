// File streams: THandleStream over an open file of the platform's file layer;
// TFileStream, which opens or creates a file by name with the component library's
// mode words and raises its error texts; and TReplacingFileStream, which writes a
// file anew without ever leaving it half-written.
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

  // Raises EStreamError "Invalid stream handle" once the file is closed.
  platform::FileHandle& Handle();

 protected:
  THandleStream() = default;
  void SetHandle(std::unique_ptr<platform::FileHandle> handle) { handle_ = std::move(handle); }
  void Close() { handle_.reset(); }
  // Raise EReadError or EWriteError with the file layer's reason for its last
  // failure.
  [[noreturn]] void FailRead() const;
  [[noreturn]] void FailWrite() const;
  // The file's name for error texts; empty for a handle of unknown origin.
  virtual std::string StreamName() const { return std::string(); }

 private:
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

// Writes a file that may already exist without writing in it: the new contents go
// into a temporary file beside it, in the same folder and so on the same volume,
// which takes the target's place in one step once it is complete. Until then the
// target stays as it was, and a write that fails or is given up leaves it so and
// removes the temporary file. Error texts name the target.
class TReplacingFileStream : public THandleStream {
 public:
  // Before anything is written, refuses a target that creating it would refuse (a
  // read-only file, a file another program holds open, a folder, a missing folder)
  // with EFCreateError "Cannot create file "%s". %s", as TFileStream does with
  // fmCreate; then creates the temporary file.
  explicit TReplacingFileStream(const std::string& target);
  // Unless the new file took the target's place: it is closed and deleted.
  ~TReplacingFileStream() override;

  const std::string& FileName() const { return target_; }
  const std::string& TemporaryName() const { return temporary_; }

  // Puts what was written on the disk and closes the file (EWriteError on a
  // failure). Nothing is read or written through the stream afterwards.
  void Finish();
  // Puts the finished file in the target's place: an existing target is replaced
  // and keeps its attributes and the letter case of its name, its previous
  // contents staying under `backup` unless that is empty; a new one gets the name
  // as written. False on a failure, with the file layer's LastError set and
  // every file as it was.
  bool PutInPlace(const std::string& backup = std::string());
  // Finish, then PutInPlace without a backup; a failure to put the file in place
  // raises EFCreateError with the target's name and the system's reason.
  void Commit();

 protected:
  std::string StreamName() const override { return target_; }

 private:
  std::string target_;
  std::string temporary_;
  bool placed_ = false;
};

}  // namespace ostrel
