// Decoding hex text in two passes over pieces small enough for the first-level
// cache: one gathers the values of the digits, dropping everything else, the
// other pairs them into bytes. Only the passes differ between processors.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace ostrel::detail {

// The value 0..15 of each character that is a hex digit, -1 for every other.
inline constexpr std::array<int8_t, 256> kHexDigitValues = [] {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9') values[c] = static_cast<int8_t>(c - '0');
    else if (c >= 'A' && c <= 'F') values[c] = static_cast<int8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') values[c] = static_cast<int8_t>(c - 'a' + 10);
    else values[c] = -1;
  }
  return values;
}();

// A pair of digit values as one byte, the first digit the high nibble unless `swap`.
inline uint8_t PairByte(uint8_t first, uint8_t second, bool swap) {
  return static_cast<uint8_t>(swap ? second << 4 | first : first << 4 | second);
}

// Texts from this size on are decoded into memory past the caches: a text this
// large is one whose bytes are not read back at once (pieces of a conversion
// are smaller), and storing past the caches spares reading every destination
// line first.
inline constexpr size_t kStreamingThreshold = size_t{4} << 20;

// How far ahead of the gathering the text is fetched into the caches: a whole
// text streams from memory instead of waiting on every cache line.
inline constexpr size_t kPrefetchDistance = 2048;

struct DigitPasses {
  // Characters that one step of `gather` takes.
  size_t block;
  // Appends the values of the digits among `blocks` * `block` characters to
  // `values`, in order, and returns how many it appended. A value is the low
  // four bits of its byte; the gatherer may use the high four. It may write up
  // to `block` bytes of scratch behind them.
  size_t (*gather)(const char* text, size_t blocks, uint8_t* values);
  // Writes `pairs` bytes, each from two consecutive values (as `gather` or the
  // digit table gives them); nothing past them.
  // With `stream` the bytes bypass the caches, for output not read again soon;
  // the caller fences them.
  void (*pair)(const uint8_t* values, uint8_t* dest, size_t pairs, bool swap, bool stream);
};

// HexTextToBytes with pending digit (see hex_codec.h) through the two passes;
// dest may be the source itself.
uint8_t* DecodeInTwoPasses(const DigitPasses& passes, const char* source, uint8_t* dest,
                           size_t count, bool swap, int& pending, size_t& written);

#if defined(__i386__) || defined(__x86_64__)
// SSSE3: 16 characters a step, the digits gathered by a byte shuffle from a table.
bool Ssse3Supported();
extern const DigitPasses kSsse3Passes;
// AVX-512 with VBMI and VBMI2: 64 characters a step, their values looked up in
// a table and the digits gathered by one compress.
bool Avx512Vbmi2Supported();
extern const DigitPasses kAvx512Vbmi2Passes;
#endif

}  // namespace ostrel::detail
