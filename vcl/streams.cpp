// TStream helpers and the memory stream's block management.
#include "vcl/streams.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>

#include "vcl/exceptions.h"

namespace ostrel {

namespace {
constexpr int64_t kMaxMemorySize = std::numeric_limits<int32_t>::max();
constexpr char kOutOfMemory[] = "Out of memory while expanding memory stream";
}  // namespace

int64_t TStream::Size() {
  int64_t position = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

TMemoryStream::~TMemoryStream() { std::free(memory_); }

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // A position before the start reads nothing, as one past the end does.
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, memory_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0 || position_ < 0) return 0;
  int64_t end = position_ + count;
  if (end > size_) {
    if (end > capacity_) Reserve(end, false);
    size_ = end;
  }
  std::memcpy(memory_ + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning: position_ = offset; break;
    case soCurrent: position_ += offset; break;
    case soEnd: position_ = size_ + offset; break;
  }
  return position_;
}

void TMemoryStream::SetSize(int64_t newSize) {
  if (newSize < 0) newSize = 0;
  // A first block is sized exactly; a block that grows again gets some room, so
  // that inserting byte after byte does not reallocate every time.
  bool shrinking = newSize < size_;
  if (newSize > capacity_) Reserve(newSize, capacity_ == 0);
  size_ = newSize;
  // Room reserved for a size still to come is kept through the steps before it
  // (a removal ahead of an insertion), so that the step that takes it cannot fail.
  const int64_t keep = std::max(newSize, reserved_);
  if (newSize >= reserved_) reserved_ = 0;
  if (keep == 0) {
    std::free(memory_);
    memory_ = nullptr;
    capacity_ = 0;
  } else if (shrinking && keep < capacity_ / 2) {
    // Give back what a large removal freed; keep the block if the system refuses.
    if (void* block = std::realloc(memory_, static_cast<size_t>(keep))) {
      memory_ = static_cast<uint8_t*>(block);
      capacity_ = keep;
    }
  }
  if (position_ > size_) position_ = size_;
}

void TMemoryStream::ReserveFor(int64_t newSize) {
  if (newSize > capacity_) Reserve(newSize, capacity_ == 0);
  reserved_ = newSize;
}

void TMemoryStream::SetCapacity(int64_t capacity) {
  if (capacity > capacity_) Reserve(capacity, true);
}

void TMemoryStream::Clear() {
  std::free(memory_);
  memory_ = nullptr;
  size_ = capacity_ = position_ = reserved_ = 0;
}

void TMemoryStream::SwapMemory(TMemoryStream& other) noexcept {
  std::swap(memory_, other.memory_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  std::swap(position_, other.position_);
  std::swap(reserved_, other.reserved_);
}

namespace {
int64_t blockLimitForTesting = 0;
}

void TMemoryStream::LimitBlocksForTesting(int64_t bytes) { blockLimitForTesting = bytes; }

void TMemoryStream::Reserve(int64_t needed, bool exact) {
  if (needed > kMaxMemorySize) throw EStreamError(kOutOfMemory);
  if (blockLimitForTesting > 0 && needed > blockLimitForTesting) throw EStreamError(kOutOfMemory);
  int64_t capacity = needed;
  if (!exact) {
    // Growth adds an eighth at least, in 8 KiB steps.
    capacity = std::max(needed, capacity_ + capacity_ / 8);
    capacity = std::min((capacity + 0x1FFF) & ~int64_t{0x1FFF}, kMaxMemorySize);
    if (blockLimitForTesting > 0) capacity = std::min(capacity, blockLimitForTesting);
  }
  void* block = std::realloc(memory_, static_cast<size_t>(capacity));
  if (block == nullptr) throw EStreamError(kOutOfMemory);
  memory_ = static_cast<uint8_t*>(block);
  capacity_ = capacity;
}

}  // namespace ostrel
