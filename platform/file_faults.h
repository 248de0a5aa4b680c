// A file layer for tests: it passes every call on to another layer and fails the
// calls it was told to fail, as a full disk or a failing drive would, so that the
// failure paths of loading, saving and converting can be walked on any machine.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace ostrel::platform {

class FaultyFiles final : public FileSystem {
 public:
  // Create: an Open that creates a file (CreateNew or CreateAlways).
  enum class Operation { Create, SetSize, Flush, Move, Replace, Delete, kCount };

  explicit FaultyFiles(FileSystem& inner = SystemFiles());

  // Writes through any handle stop once `bytes` more bytes have been written:
  // the write that reaches the limit moves what fits and fails with `code`, and
  // so does every later one.
  void FailWritesAfter(int64_t bytes, uint32_t code);
  // Reads likewise.
  void FailReadsAfter(int64_t bytes, uint32_t code);
  // The `nth` call of `operation` from now on (1: the next) fails with `code`
  // and changes nothing.
  void FailCall(Operation operation, uint32_t code, int nth = 1);

  bool FileExists(const std::string& path) override;
  bool IsNotFound(uint32_t code) const override { return inner_.IsNotFound(code); }
  std::unique_ptr<FileHandle> Open(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override;
  bool MoveFile(const std::string& from, const std::string& to) override;
  bool ReplaceFile(const std::string& target, const std::string& replacement,
                   const std::string& backup) override;
  bool DeleteFile(const std::string& path) override;
  uint32_t LastError() const override { return lastError_; }
  std::string ErrorText(uint32_t code) const override { return inner_.ErrorText(code); }

 private:
  friend class FaultyHandle;

  // A budget of bytes; negative: no limit.
  struct Budget {
    int64_t bytes = -1;
    uint32_t code = 0;
  };

  static size_t Index(Operation operation) { return static_cast<size_t>(operation); }
  // Counts the call; true when it is to fail (LastError then holds the code).
  bool Injected(Operation operation);
  // The inner layer's answer, with its reason kept when it failed.
  bool Passed(bool ok);
  // How many of `count` bytes the budget lets through; spends them.
  static int64_t Allowed(Budget& budget, int64_t count);

  FileSystem& inner_;
  uint32_t lastError_ = 0;
  Budget writes_, reads_;
  std::array<int, static_cast<size_t>(Operation::kCount)> calls_{};
  std::array<int, static_cast<size_t>(Operation::kCount)> failAt_{};  // 0: none
  std::array<uint32_t, static_cast<size_t>(Operation::kCount)> failCode_{};
};

}  // namespace ostrel::platform
