// Any text through every hex text decoder this processor runs, against the
// byte-at-a-time reference: the same bytes, the same count and the same digit
// left unpaired, in pieces cut where the input says, into a destination of
// exactly the room asked for (so that the address sanitizer catches a write
// past it) and in place. The first input byte picks the nibble order, whether
// a digit is carried in, and the place of the cut.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hexeditor/hex_codec.h"
#include "hexeditor/hex_decoders.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Result {
  std::vector<uint8_t> bytes;
  int pending;
};

// Decodes the text as two pieces, the second starting at `cut`, each into a
// block of its own of exactly its room.
template <typename Decode>
Result TwoPieces(Decode decode, const char* text, size_t count, size_t cut, bool swap,
                 int pending) {
  Result result{{}, pending};
  for (auto [from, to] : {std::pair{size_t{0}, cut}, std::pair{cut, count}}) {
    const size_t room = (to - from + (result.pending >= 0)) / 2;
    auto block = std::make_unique<uint8_t[]>(room);
    size_t written = room + 1;
    Check(decode(text + from, block.get(), to - from, swap, result.pending, written) == block.get());
    Check(written <= room);
    result.bytes.insert(result.bytes.end(), block.get(), block.get() + written);
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool swap = data[0] & 1;
  const int pendingIn = data[0] & 2 ? (data[0] >> 4) : -1;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t count = size - 1;
  const size_t cut = count == 0 ? 0 : (data[0] * 131u) % (count + 1);

  const auto reference = [](const char* t, uint8_t* d, size_t n, bool s, int& p, size_t& w) {
    return ostrel::portable::HexTextToBytes(t, d, n, s, p, w);
  };
  const Result expected = TwoPieces(reference, text, count, cut, swap, pendingIn);
  const Result expectedWhole = TwoPieces(reference, text, count, count, swap, pendingIn);
  for (const auto& decoder : ostrel::detail::HexDecoders()) {
    if (!decoder.supported()) continue;
    const Result got = TwoPieces(decoder.decode, text, count, cut, swap, pendingIn);
    Check(got.pending == expected.pending);
    Check(got.bytes == expected.bytes);

    // Whole and in place, over a copy of the text.
    std::vector<char> copy(text, text + count);
    auto* bytes = reinterpret_cast<uint8_t*>(copy.data());
    int pending = pendingIn;
    size_t written = 0;
    decoder.decode(copy.data(), bytes, count, swap, pending, written);
    Check(pending == expectedWhole.pending);
    Check(std::vector<uint8_t>(bytes, bytes + written) == expectedWhole.bytes);
  }
  return 0;
}
