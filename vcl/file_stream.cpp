// File streams over the platform's file layer, with the component library's texts
// for files that cannot be opened or created and sound texts for failed transfers;
// and the replacement of a file by a complete new one.
#include "vcl/file_stream.h"

#include <utility>

#include "vcl/exceptions.h"

namespace ostrel {

namespace {

// Each pair of %s takes the file's name and then the file layer's text for its last error; the
// stream texts below carry only the reason.
constexpr char kFOpenError[] = "Cannot open file \"%s\". %s";
constexpr char kFCreateError[] = "Cannot create file \"%s\". %s";
constexpr char kFReadError[] = "Cannot read file \"%s\". %s";
constexpr char kFWriteError[] = "Cannot write file \"%s\". %s";
constexpr char kReadError[] = "Stream read error. %s";
constexpr char kWriteError[] = "Stream write error. %s";
constexpr char kSeekError[] = "Stream seek error. %s";
constexpr char kNoHandle[] = "Invalid stream handle";

// Only the low two bits choose the access, so sharing bits are ignored here: 0x41 gives Write, and
// 3, which no mode word names, falls to ReadWrite.
platform::FileAccess AccessOf(uint16_t mode) {
  switch (mode & 3) {
    case fmOpenRead: return platform::FileAccess::Read;
    case fmOpenWrite: return platform::FileAccess::Write;
    default: return platform::FileAccess::ReadWrite;
  }
}

// The file layer knows no sharing that admits writers but not readers; denying
// readers (0x30) therefore denies everybody, which is never less safe.
platform::FileShare ShareOf(uint16_t mode) {
  // fmShareExclusive (0x10) and fmShareCompat (0) both come out as no sharing, as does any other
  // value of these bits.
  switch (mode & 0xF0) {
    case fmShareDenyWrite: return platform::FileShare::Read;
    case fmShareDenyNone: return platform::FileShare::ReadWrite;
    default: return platform::FileShare::None;
  }
}

}  // namespace

THandleStream::THandleStream(std::unique_ptr<platform::FileHandle> handle)
    : handle_(std::move(handle)) {
  if (!handle_) throw EStreamError(kNoHandle);
}

THandleStream::~THandleStream() = default;

platform::FileHandle& THandleStream::Handle() {
  if (!handle_) throw EStreamError(kNoHandle);
  return *handle_;
}

// StreamName is virtual, so a named stream gets the file text with its name, while a bare handle
// stream, whose name is empty, gets the stream text.
void THandleStream::FailRead() const {
  std::string name = StreamName();
  if (name.empty()) throw EReadError(Format(kReadError, platform::Files().LastErrorText()));
  throw EReadError(Format(kFReadError, name, platform::Files().LastErrorText()));
}

void THandleStream::FailWrite() const {
  std::string name = StreamName();
  if (name.empty()) throw EWriteError(Format(kWriteError, platform::Files().LastErrorText()));
  throw EWriteError(Format(kFWriteError, name, platform::Files().LastErrorText()));
}

int64_t THandleStream::Read(void* buffer, int64_t count) {
  // A count of zero or less returns before the handle is looked at, so it raises nothing even on a
  // closed stream.
  if (count <= 0) return 0;
  int64_t done = Handle().Read(buffer, count);
  // A short count is returned as it is; only a negative one is a failure.
  if (done < 0) FailRead();
  return done;
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  int64_t done = Handle().Write(buffer, count);
  if (done < 0) FailWrite();
  return done;
}

int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Any origin other than the two named maps to the end; the seek error text never names the file,
  // unlike reads and writes.
  platform::SeekOrigin from = origin == soBeginning ? platform::SeekOrigin::Begin
                              : origin == soCurrent ? platform::SeekOrigin::Current
                                                    : platform::SeekOrigin::End;
  int64_t position = Handle().Seek(offset, from);
  if (position < 0) throw EStreamError(Format(kSeekError, platform::Files().LastErrorText()));
  return position;
}

int64_t THandleStream::Size() {
  int64_t size = Handle().Size();
  if (size < 0) FailRead();
  return size;
}

void THandleStream::SetSize(int64_t newSize) {
  if (!Handle().SetSize(newSize)) FailWrite();
}

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : fileName_(fileName) {
  platform::FileSystem& files = platform::Files();
  // fmCreate has every bit set, so OR-ing a sharing value into it leaves it unchanged: a create
  // always opens for reading and writing, with no sharing.
  if (mode == fmCreate) {
    auto handle = files.Open(fileName, platform::FileAccess::ReadWrite, platform::FileShare::None,
                             platform::FileCreate::CreateAlways);
    if (!handle) throw EFCreateError(Format(kFCreateError, fileName, files.LastErrorText()));
    SetHandle(std::move(handle));
    return;
  }
  auto handle =
      files.Open(fileName, AccessOf(mode), ShareOf(mode), platform::FileCreate::OpenExisting);
  if (!handle) throw EFOpenError(Format(kFOpenError, fileName, files.LastErrorText()));
  SetHandle(std::move(handle));
}

TReplacingFileStream::TReplacingFileStream(const std::string& target) : target_(target) {
  using platform::FileAccess, platform::FileShare, platform::FileCreate;
  platform::FileSystem& files = platform::Files();
  // An existing target must be one that could be truncated and written: opened
  // for writing without sharing, as a create would open it.
  bool refused = files.FileExists(target)
                     ? !files.Open(target, FileAccess::ReadWrite, FileShare::None,
                                   FileCreate::OpenExisting)
                     : !files.IsNotFound(files.LastError());  // a folder, a device
  // The probe handle in the test above is a temporary and is not kept; only the success of the
  // open matters.
  if (refused) throw EFCreateError(Format(kFCreateError, target, files.LastErrorText()));
  temporary_ = platform::UnusedNameBeside(files, target, ".tmp");
  if (temporary_.empty()) {
    throw EFCreateError(Format(kFCreateError, target, platform::kNoUnusedNameText));
  }
  auto handle =
      files.Open(temporary_, FileAccess::ReadWrite, FileShare::None, FileCreate::CreateNew);
  // A throw here or at the earlier checks means the destructor does not run, so it does not delete
  // the temporary name.
  if (!handle) throw EFCreateError(Format(kFCreateError, target, files.LastErrorText()));
  SetHandle(std::move(handle));
}

TReplacingFileStream::~TReplacingFileStream() {
  // After a successful PutInPlace the temporary has become the target, so it is not deleted by its
  // old name.
  if (placed_) return;
  // The handle is released before the delete; Close on an already closed stream only resets an
  // empty pointer.
  Close();
  platform::Files().DeleteFile(temporary_);
}

void TReplacingFileStream::Finish() {
  // If the flush fails, FailWrite throws before Close, and the destructor later closes and deletes
  // the temporary.
  if (!Handle().Flush()) FailWrite();
  Close();
}

bool TReplacingFileStream::PutInPlace(const std::string& backup) {
  platform::FileSystem& files = platform::Files();
  // placed_ records the outcome either way; a false result leaves the temporary for the destructor
  // to remove.
  placed_ = files.FileExists(target_) ? files.ReplaceFile(target_, temporary_, backup)
                                      : files.MoveFile(temporary_, target_);
  return placed_;
}

void TReplacingFileStream::Commit() {
  Finish();
  if (!PutInPlace()) {
    throw EFCreateError(Format(kFCreateError, target_, platform::Files().LastErrorText()));
  }
}

}  // namespace ostrel
