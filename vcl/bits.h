// TBits: a growable set of bits, one per index.
#pragma once
#include <cstdint>
#include <vector>

namespace ostrel {

class TBits {
 public:
  int32_t Size() const { return size_; }
  // Grows with cleared bits or cuts off the bits from `newSize` on. A negative
  // size raises EBitsError "Bits index out of range".
  void SetSize(int32_t newSize);
  // Reading outside 0 .. Size - 1 raises EBitsError "Bits index out of range".
  bool Bits(int32_t index) const;
  // Writing beyond the end grows the set; a negative index, or one whose set would
  // need more than 2^31 - 1 bits, raises.
  void SetBits(int32_t index, bool value);
  // Cuts the set to `size` bits when it is longer; nothing otherwise.
  void Truncate(int32_t size);
  void Clear() { SetSize(0); }
  // The index of the first cleared bit (Size when all are set).
  int32_t OpenBit() const;

 private:
  std::vector<uint64_t> words_;
  int32_t size_ = 0;
};

}  // namespace ostrel
