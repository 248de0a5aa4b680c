// Hex text codec: the byte-at-a-time reference forms and the fast forms. The
// encoder runs whole blocks through the SSE2 kernel and finishes with a table;
// the decoder is the fastest of hex_decoders.h that the processor runs.
#include "hexeditor/hex_codec.h"

#include <array>
#include <cstring>

#include "hexeditor/hex_codec_sse2.h"
#include "hexeditor/hex_decoders.h"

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
                        int& pending, size_t& written) {
  written = 0;
  for (size_t i = 0; i < count; ++i) {
    const int value = DigitValue(source[i]);
    if (value < 0) continue;
    if (pending < 0) {
      pending = value;
      continue;
    }
    const auto byte = static_cast<uint8_t>(pending << 4 | value);
    dest[written++] = swap ? static_cast<uint8_t>((byte & 15) << 4 | byte >> 4) : byte;
    pending = -1;
  }
  return dest;
}

uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written) {
  int pending = -1;  // a final unpaired digit is dropped
  return HexTextToBytes(source, dest, count, swap, pending, written);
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

constexpr auto kPairs = MakePairs(false);
constexpr auto kSwappedPairs = MakePairs(true);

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
  return detail::ChosenHexDecoder().decode(source, dest, count, swap, pending, written);
}

uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written) {
  int pending = -1;  // a final unpaired digit is dropped
  return HexTextToBytes(source, dest, count, swap, pending, written);
}

}  // namespace ostrel
