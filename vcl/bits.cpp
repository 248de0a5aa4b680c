// TBits: bits packed into 64-bit words.
#include "vcl/bits.h"

#include <limits>

#include "vcl/exceptions.h"

namespace ostrel {

namespace {
constexpr char kBitsIndex[] = "Bits index out of range";
}

void TBits::SetSize(int32_t newSize) {
  if (newSize < 0) throw EBitsError(kBitsIndex);
  if (newSize < size_) {
    words_.resize((static_cast<size_t>(newSize) + 63) / 64);
    // Clear the tail of the last word so that growing again yields cleared bits.
    if (newSize % 64 != 0) words_.back() &= (uint64_t{1} << (newSize % 64)) - 1;
  } else {
    words_.resize((static_cast<size_t>(newSize) + 63) / 64, 0);
  }
  size_ = newSize;
}

bool TBits::Bits(int32_t index) const {
  if (index < 0 || index >= size_) throw EBitsError(kBitsIndex);
  return (words_[index / 64] >> (index % 64)) & 1;
}

void TBits::SetBits(int32_t index, bool value) {
  // The largest index would need a size one beyond what 32 bits hold.
  if (index < 0 || index == std::numeric_limits<int32_t>::max()) throw EBitsError(kBitsIndex);
  if (index >= size_) SetSize(index + 1);
  uint64_t mask = uint64_t{1} << (index % 64);
  if (value) words_[index / 64] |= mask;
  else words_[index / 64] &= ~mask;
}

void TBits::Truncate(int32_t size) {
  if (size >= 0 && size_ > size) SetSize(size);
}

int32_t TBits::OpenBit() const {
  for (size_t w = 0; w < words_.size(); ++w) {
    if (words_[w] != ~uint64_t{0}) {
      int32_t i = static_cast<int32_t>(w * 64) + __builtin_ctzll(~words_[w]);
      return i < size_ ? i : size_;
    }
  }
  return size_;
}

}  // namespace ostrel
