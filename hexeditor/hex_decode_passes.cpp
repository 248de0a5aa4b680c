// The two-pass decoding shared by the decoders that gather digits with vectors.
#include "hexeditor/hex_decode_passes.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "hexeditor/hex_decoders.h"

namespace ostrel::detail {

namespace {

// Streamed output goes out in whole cache lines: a line written partly by one
// piece and finished by the next would be read back into the cache first.
constexpr size_t kLine = 64;

// How many of `pairs` bytes at `at` end on a cache line's boundary.
size_t UpToLineEnd(const uint8_t* at, size_t pairs) {
  const auto start = reinterpret_cast<uintptr_t>(at);
  const uintptr_t end = (start + pairs) / kLine * kLine;
  return end > start ? end - start : 0;
}

}  // namespace

uint8_t* DecodeInTwoPasses(const DigitPasses& passes, const char* source, uint8_t* dest,
                           size_t count, bool swap, int& pending, size_t& written) {
  static_assert(kHexDecodeChunk % 64 == 0, "pieces hold whole steps of every gatherer");
  // Values carried over from the piece before (an unpaired digit, and those of
  // a streamed line's unfinished end), a piece's digits, and the scratch the
  // last step of gathering may write behind them.
  uint8_t values[2 * kLine + kHexDecodeChunk + 64];
  size_t carried = 0;
  if (pending >= 0) values[carried++] = static_cast<uint8_t>(pending);
  size_t w = 0;
  const bool stream = count >= kStreamingThreshold;
  for (size_t at = 0; at < count;) {
    const size_t length = std::min(kHexDecodeChunk, count - at);
    const size_t blocks = length / passes.block;
    size_t n = carried + passes.gather(source + at, blocks, values + carried);
    for (size_t i = blocks * passes.block; i < length; ++i) {
      const int value = kHexDigitValues[static_cast<uint8_t>(source[at + i])];
      if (value >= 0) values[n++] = static_cast<uint8_t>(value);
    }
    at += length;
    // The whole piece has been read: its bytes may overwrite it.
    const size_t pairs = stream && at < count ? UpToLineEnd(dest + w, n / 2) : n / 2;
    passes.pair(values, dest + w, pairs, swap, stream);
    w += pairs;
    carried = n - 2 * pairs;
    std::memmove(values, values + 2 * pairs, carried);
  }
  if (stream) _mm_sfence();  // the streamed bytes before any later store
  pending = carried ? values[0] & 0x0F : -1;
  written = w;
  return dest;
}

}  // namespace ostrel::detail

#endif
