// The failure-injecting file layer: its handles spend a byte budget shared by all
// of them, as the free room of one disk is shared.
#include "platform/file_faults.h"

#include <algorithm>
#include <utility>

namespace ostrel::platform {

// Wraps each handle that FaultyFiles::Open returns, so that its reads and writes spend the shared
// budgets and its other calls may fail by injection. Every call goes to the inner handle unless a
// budget or a planned failure stops it first. Each failure leaves its code in the shared
// lastError_: the injected code, or the inner layer's LastError taken through Passed. The handle
// keeps a reference to its FaultyFiles, which must therefore outlive it.
class FaultyHandle final : public FileHandle {
 public:
  FaultyHandle(FaultyFiles& files, std::unique_ptr<FileHandle> inner)
      : files_(files), inner_(std::move(inner)) {}

  int64_t Read(void* buffer, int64_t count) override {
    return Transfer(files_.reads_, count, [&](int64_t n) { return inner_->Read(buffer, n); });
  }
  int64_t Write(const void* buffer, int64_t count) override {
    return Transfer(files_.writes_, count, [&](int64_t n) { return inner_->Write(buffer, n); });
  }
  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    return Counted(inner_->Seek(offset, origin));
  }
  int64_t Size() override { return Counted(inner_->Size()); }
  bool SetSize(int64_t size) override {
    if (files_.Injected(FaultyFiles::Operation::SetSize)) return false;
    return files_.Passed(inner_->SetSize(size));
  }
  bool Flush() override {
    if (files_.Injected(FaultyFiles::Operation::Flush)) return false;
    return files_.Passed(inner_->Flush());
  }

 private:
  // A negative result is the inner layer's failure, so its reason is kept.
  int64_t Counted(int64_t result) {
    files_.Passed(result >= 0);
    return result;
  }

  // Moves what the budget allows; fails when that is less than asked for.
  template <typename Move>
  int64_t Transfer(FaultyFiles::Budget& budget, int64_t count, Move move) {
    int64_t allowed = FaultyFiles::Allowed(budget, count);
    // A spent budget moves nothing and never calls the inner handle.
    int64_t done = allowed > 0 ? Counted(move(allowed)) : 0;
    // For example, with 10 bytes left a write of 25 moves 10 and returns -1; each later write
    // moves nothing and also fails. A request of 0 bytes still succeeds on a spent budget.
    if (done < 0 || allowed == count) return done;
    files_.lastError_ = budget.code;
    return -1;
  }

  FaultyFiles& files_;
  std::unique_ptr<FileHandle> inner_;
};

FaultyFiles::FaultyFiles(FileSystem& inner) : inner_(inner) {}

void FaultyFiles::FailWritesAfter(int64_t bytes, uint32_t code) { writes_ = {bytes, code}; }

void FaultyFiles::FailReadsAfter(int64_t bytes, uint32_t code) { reads_ = {bytes, code}; }

void FaultyFiles::FailCall(Operation operation, uint32_t code, int nth) {
  // Injected counts a call before comparing, so with calls_ at 3 and nth 2 the fifth call fails
  // and the fourth passes. A failAt_ of 0 never matches, because counts start at 1.
  failAt_[Index(operation)] = calls_[Index(operation)] + nth;
  failCode_[Index(operation)] = code;
}

bool FaultyFiles::Injected(Operation operation) {
  size_t i = Index(operation);
  if (++calls_[i] != failAt_[i]) return false;
  lastError_ = failCode_[i];
  return true;
}

bool FaultyFiles::Passed(bool ok) {
  if (!ok) lastError_ = inner_.LastError();
  return ok;
}

int64_t FaultyFiles::Allowed(Budget& budget, int64_t count) {
  if (budget.bytes < 0) return count;
  // The budget never drops below zero, so once spent it stays spent.
  int64_t allowed = std::min(count, budget.bytes);
  budget.bytes -= allowed;
  return allowed;
}

bool FaultyFiles::FileExists(const std::string& path) { return Passed(inner_.FileExists(path)); }

std::unique_ptr<FileHandle> FaultyFiles::Open(const std::string& path, FileAccess access,
                                              FileShare share, FileCreate create) {
  // Only creating opens are counted, so an OpenExisting call neither fails nor moves the Create
  // count.
  if (create != FileCreate::OpenExisting && Injected(Operation::Create)) return nullptr;
  auto handle = inner_.Open(path, access, share, create);
  if (!Passed(handle != nullptr)) return nullptr;
  return std::make_unique<FaultyHandle>(*this, std::move(handle));
}

bool FaultyFiles::MoveFile(const std::string& from, const std::string& to) {
  // The injection check comes first, so an injected failure leaves the file untouched.
  return !Injected(Operation::Move) && Passed(inner_.MoveFile(from, to));
}

bool FaultyFiles::ReplaceFile(const std::string& target, const std::string& replacement,
                              const std::string& backup) {
  return !Injected(Operation::Replace) && Passed(inner_.ReplaceFile(target, replacement, backup));
}

bool FaultyFiles::DeleteFile(const std::string& path) {
  return !Injected(Operation::Delete) && Passed(inner_.DeleteFile(path));
}

}  // namespace ostrel::platform
