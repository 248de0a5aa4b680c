// Hex text codec: the byte-at-a-time reference forms and the fast forms, which
// run whole blocks through the SSE2 kernels and finish with table lookups.
#include "hexeditor/hex_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hexeditor/hex_codec_sse2.h"

namespace ostrel {

namespace portable {

namespace {

char Digit(uint8_t value) { return kUpperHexDigits[value & 15]; }

// The value 0..15 of a digit character, or -1 for anything else.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

char* BytesToHexText(const uint8_t* source, char* dest, size_t count, bool swap) {
  for (size_t i = 0; i < count; ++i) {
    const char high = Digit(source[i] >> 4);
    const char low = Digit(source[i]);
    dest[2 * i] = swap ? low : high;
    dest[2 * i + 1] = swap ? high : low;
  }
  dest[2 * count] = '\0';
  return dest;
}

uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written) {
  written = 0;
  uint8_t pending = 0;
  bool expectFirst = true;
  for (size_t i = 0; i < count; ++i) {
    const int value = DigitValue(source[i]);
    if (value < 0) continue;
    if (expectFirst) {
      pending = static_cast<uint8_t>(value << 4);
      expectFirst = false;
      continue;
    }
    pending = static_cast<uint8_t>(pending | value);
    dest[written++] = swap ? static_cast<uint8_t>((pending & 15) << 4 | pending >> 4) : pending;
    expectFirst = true;
  }
  return dest;
}

}  // namespace portable

namespace {

using DigitPair = std::array<char, 2>;

constexpr std::array<DigitPair, 256> MakePairs(bool swap) {
  std::array<DigitPair, 256> pairs{};
  for (int b = 0; b < 256; ++b) {
    const char high = kUpperHexDigits[b >> 4];
    const char low = kUpperHexDigits[b & 15];
    pairs[b] = swap ? DigitPair{low, high} : DigitPair{high, low};
  }
  return pairs;
}

constexpr std::array<int8_t, 256> MakeDigitValues() {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9') values[c] = static_cast<int8_t>(c - '0');
    else if (c >= 'A' && c <= 'F') values[c] = static_cast<int8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') values[c] = static_cast<int8_t>(c - 'a' + 10);
    else values[c] = -1;
  }
  return values;
}

constexpr auto kPairs = MakePairs(false);
constexpr auto kSwappedPairs = MakePairs(true);
constexpr auto kDigitValues = MakeDigitValues();

// Characters the table loop takes at least when the vector kernel found no
// clean block.
constexpr size_t kScalarWindow = 16;

}  // namespace

char* BytesToHexText(const uint8_t* source, char* dest, size_t count, bool swap) {
  const auto& pairs = swap ? kSwappedPairs : kPairs;
  for (size_t i = detail::EncodeHexBlocks(source, dest, count, swap); i < count; ++i)
    std::memcpy(dest + 2 * i, pairs[source[i]].data(), 2);
  dest[2 * count] = '\0';
  return dest;
}

uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        int& pending, size_t& written) {
  size_t i = 0, w = 0;
  while (i < count) {
    // The clean blocks run only between pairs; a digit carried in from the
    // previous piece goes through the table loop first.
    const size_t used =
        pending < 0 ? detail::DecodeCleanHexBlocks(source + i, dest + w, count - i, swap) : 0;
    i += used;
    w += used / 2;
    // After clean blocks the table loop takes only the separators that stopped
    // them; where no block was clean it takes a whole window first, so that text
    // dense with separators is not tested for clean blocks every few characters.
    const size_t windowEnd = used > 0 ? i : std::min(count, i + kScalarWindow);
    bool separatorSeen = used == 0;
    for (; i < count; ++i) {
      const int value = kDigitValues[static_cast<uint8_t>(source[i])];
      if (value < 0) {
        separatorSeen = true;
        continue;
      }
      if (pending < 0) {
        if (separatorSeen && i >= windowEnd) break;
        pending = value;
        continue;
      }
      dest[w++] = static_cast<uint8_t>(swap ? value << 4 | pending : pending << 4 | value);
      pending = -1;
    }
  }
  written = w;
  return dest;
}

uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written) {
  int pending = -1;  // a final unpaired digit is dropped
  return HexTextToBytes(source, dest, count, swap, pending, written);
}

}  // namespace ostrel
