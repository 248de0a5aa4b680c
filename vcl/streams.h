// Streams: the abstract TStream and the memory streams that hold the editor's data
// and undo history in one contiguous block each.
#pragma once
#include <cstddef>
#include <cstdint>

#include "vcl/object.h"

namespace ostrel {

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream : public TObject {
 public:
  // Both move at most `count` bytes and return how many were moved.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Returns the new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  virtual int64_t Size();
  virtual void SetSize(int64_t newSize) = 0;
  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }

  // Exactly `count` bytes or EReadError "Stream read error".
  void ReadBuffer(void* buffer, int64_t count);
  // Exactly `count` bytes or EWriteError "Stream write error".
  void WriteBuffer(const void* buffer, int64_t count);
};

// A stream over one memory block. The block holds the bytes contiguously; growing
// keeps them (bytes added by growing are uninitialised until written). Sizes are
// limited to 2^31 - 1 bytes. When memory cannot be had, EStreamError "Out of memory
// while expanding memory stream" is raised and the stream stays as it was.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  int64_t CurrentSize() const { return size_; }
  // A first block gets exactly `newSize` bytes, so that data sized once is held
  // once; a block that grows again gets an eighth more room. A position beyond the
  // new end moves to the end.
  void SetSize(int64_t newSize) override;

  uint8_t* Memory() { return memory_; }
  const uint8_t* Memory() const { return memory_; }
  int64_t Capacity() const { return capacity_; }
  // Makes room for `capacity` bytes without changing the size (never shrinks
  // below the size).
  void SetCapacity(int64_t capacity);
  // Makes room for a size the stream is about to take, with the room to spare
  // that SetSize would give, so that the SetSize that takes it cannot fail; until
  // then a smaller SetSize keeps that room.
  void ReserveFor(int64_t newSize);
  // Size 0, memory released.
  void Clear();
  // Exchanges blocks, sizes and positions with `other`: lets a caller build new
  // content completely before the old one is given up.
  void SwapMemory(TMemoryStream& other) noexcept;

  // For tests of the failure paths: from now on no block may grow beyond `bytes`
  // (0: no limit), as if memory had run out there.
  static void LimitBlocksForTesting(int64_t bytes);

 protected:
  // Grows the capacity for at least `needed` bytes, exactly or with room to spare
  // (geometric, so that appending record after record stays linear).
  void Reserve(int64_t needed, bool exact);

 private:
  uint8_t* memory_ = nullptr;
  int64_t size_ = 0;
  int64_t capacity_ = 0;
  int64_t reserved_ = 0;  // the size ReserveFor made room for, until reached
  int64_t position_ = 0;
};

// The editor's data stream: a memory stream with no behaviour of its own.
class THexMemoryStream : public TMemoryStream {};

}  // namespace ostrel
