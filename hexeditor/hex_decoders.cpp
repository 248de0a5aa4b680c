// The list of hex text decoders and the choice among them. The baseline needs
// no more than the build targets: the clean-digit blocks of SSE2 where the
// build has it, and a table loop for everything else.
#include "hexeditor/hex_decoders.h"

#include <algorithm>

#include "hexeditor/hex_codec_sse2.h"
#include "hexeditor/hex_decode_passes.h"

namespace ostrel::detail {

namespace {

// Characters the table loop takes at least when the vector kernel found no
// clean block.
constexpr size_t kScalarWindow = 16;

uint8_t* DecodeBaseline(const char* source, uint8_t* dest, size_t count, bool swap, int& pending,
                        size_t& written) {
  size_t i = 0, w = 0;
  while (i < count) {
    // The clean blocks run only between pairs; a digit carried in from the
    // previous piece goes through the table loop first.
    const size_t used =
        pending < 0 ? DecodeCleanHexBlocks(source + i, dest + w, count - i, swap) : 0;
    i += used;
    w += used / 2;
    // After clean blocks the table loop takes only the separators that stopped
    // them; where no block was clean it takes a whole window first, so that text
    // dense with separators is not tested for clean blocks every few characters.
    const size_t windowEnd = used > 0 ? i : std::min(count, i + kScalarWindow);
    bool separatorSeen = used == 0;
    for (; i < count; ++i) {
      const int value = kHexDigitValues[static_cast<uint8_t>(source[i])];
      if (value < 0) {
        separatorSeen = true;
        continue;
      }
      if (pending < 0) {
        if (separatorSeen && i >= windowEnd) break;
        pending = value;
        continue;
      }
      dest[w++] = PairByte(static_cast<uint8_t>(pending), static_cast<uint8_t>(value), swap);
      pending = -1;
    }
  }
  written = w;
  return dest;
}

bool Always() { return true; }

#if defined(__i386__) || defined(__x86_64__)
uint8_t* DecodeSsse3(const char* source, uint8_t* dest, size_t count, bool swap, int& pending,
                     size_t& written) {
  return DecodeInTwoPasses(kSsse3Passes, source, dest, count, swap, pending, written);
}

uint8_t* DecodeAvx512Vbmi2(const char* source, uint8_t* dest, size_t count, bool swap,
                           int& pending, size_t& written) {
  return DecodeInTwoPasses(kAvx512Vbmi2Passes, source, dest, count, swap, pending, written);
}
#endif

constexpr HexDecoder kDecoders[] = {
#if defined(__i386__) || defined(__x86_64__)
    {"avx512vbmi2", &Avx512Vbmi2Supported, &DecodeAvx512Vbmi2},
    {"ssse3", &Ssse3Supported, &DecodeSsse3},
#endif
    {"baseline", &Always, &DecodeBaseline},
};

}  // namespace

std::span<const HexDecoder> HexDecoders() { return kDecoders; }

const HexDecoder& ChosenHexDecoder() {
  static const HexDecoder& chosen =
      *std::find_if(std::begin(kDecoders), std::end(kDecoders),
                    [](const HexDecoder& d) { return d.supported(); });
  return chosen;
}

}  // namespace ostrel::detail
