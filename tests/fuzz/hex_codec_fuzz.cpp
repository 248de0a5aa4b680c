// Any text through the lenient decoder: the fast form must agree with the
// byte-at-a-time form, stay inside a destination of exactly count / 2 bytes, and
// the bytes must survive encoding and decoding again. The first input byte picks
// the nibble order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "hexeditor/hex_codec.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool swap = data[0] & 1;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t count = size - 1;

  // Exactly the room the caller is asked to give, so that any write past it
  // is caught by the address sanitizer.
  auto fast = std::make_unique<uint8_t[]>(count / 2);
  auto slow = std::make_unique<uint8_t[]>(count / 2);
  size_t fastWritten = 0, slowWritten = 0;
  Check(ostrel::HexTextToBytes(text, fast.get(), count, swap, fastWritten) == fast.get());
  ostrel::portable::HexTextToBytes(text, slow.get(), count, swap, slowWritten);
  Check(fastWritten == slowWritten);
  Check(fastWritten <= count / 2);
  Check(std::memcmp(fast.get(), slow.get(), fastWritten) == 0);

  auto encoded = std::make_unique<char[]>(2 * fastWritten + 1);
  auto reference = std::make_unique<char[]>(2 * fastWritten + 1);
  ostrel::BytesToHexText(fast.get(), encoded.get(), fastWritten, swap);
  ostrel::portable::BytesToHexText(fast.get(), reference.get(), fastWritten, swap);
  Check(std::memcmp(encoded.get(), reference.get(), 2 * fastWritten + 1) == 0);

  auto again = std::make_unique<uint8_t[]>(fastWritten);
  size_t againWritten = 0;
  ostrel::HexTextToBytes(encoded.get(), again.get(), 2 * fastWritten, swap, againWritten);
  Check(againWritten == fastWritten);
  Check(std::memcmp(again.get(), fast.get(), fastWritten) == 0);
  return 0;
}
