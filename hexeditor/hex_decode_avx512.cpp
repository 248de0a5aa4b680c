// Gathering and pairing digit values with AVX-512 (byte and word instructions,
// VBMI's byte lookup and VBMI2's compress): 64 characters looked up in a table
// at once and their digits moved together by one compress; 64 pairs become
// bytes by one multiply-add and one byte permutation.
#include "hexeditor/hex_decode_passes.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <array>

namespace ostrel::detail {

namespace {

#define OSTREL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt")))

// For each of the 128 ASCII characters: 0x80 plus the value of a digit, 0 for
// every other character. The top bit marks the digits.
alignas(64) constexpr auto kAsciiDigits = [] {
  std::array<uint8_t, 128> values{};
  for (int c = 0; c < 128; ++c) {
    const int v = kHexDigitValues[c];
    values[c] = static_cast<uint8_t>(v < 0 ? 0 : 0x80 | v);
  }
  return values;
}();

OSTREL_AVX512 size_t Gather(const char* text, size_t blocks, uint8_t* values) {
  const __m512i lower = _mm512_loadu_si512(kAsciiDigits.data());
  const __m512i upper = _mm512_loadu_si512(kAsciiDigits.data() + 64);
  const __m512i topBit = _mm512_set1_epi8(static_cast<char>(0x80));
  uint8_t* out = values;
  for (size_t b = 0; b < blocks; ++b) {
    _mm_prefetch(text + 64 * b + kPrefetchDistance, _MM_HINT_T0);
    const __m512i x = _mm512_loadu_si512(text + 64 * b);
    // The lookup goes by the low seven bits; a character above 127 then loses
    // the top bit of what it found (entry & ~(x & 0x80)), so only digits keep it.
    const __m512i entry =
        _mm512_ternarylogic_epi32(_mm512_permutex2var_epi8(lower, x, upper), x, topBit, 0x70);
    const __mmask64 digits = _mm512_movepi8_mask(entry);
    if (_kortestc_mask64_u8(digits, digits)) {  // all 64 are digits
      _mm512_storeu_si512(out, entry);
      out += 64;
      continue;
    }
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(digits, entry));
    out += __builtin_popcountll(static_cast<unsigned long long>(digits));
  }
  return static_cast<size_t>(out - values);
}

// Each 16-bit lane's pair of values (first digit in the low byte; only the low
// four bits of each count) to the byte in the lane's low byte.
template <bool Swap>
OSTREL_AVX512 inline __m512i PairsToWords(__m512i v) {
  // first * 16 + second, or with Swap second * 16 + first: multiplied and added
  // byte by byte into each lane.
  const __m512i weights = _mm512_set1_epi16(Swap ? 0x1001 : 0x0110);
  return _mm512_maddubs_epi16(_mm512_and_si512(v, _mm512_set1_epi8(0x0F)), weights);
}

// `count` (1 to 32) pairs under a mask, which neither reads nor writes past them.
template <bool Swap>
OSTREL_AVX512 void PairFew(const uint8_t* values, uint8_t* dest, size_t count) {
  const uint64_t all = ~uint64_t{0};
  const __mmask64 read = _cvtu64_mask64(count == 32 ? all : (uint64_t{1} << (2 * count)) - 1);
  const __m512i words = PairsToWords<Swap>(_mm512_maskz_loadu_epi8(read, values));
  _mm512_mask_cvtepi16_storeu_epi8(dest, _cvtu32_mask32(static_cast<uint32_t>(all >> (64 - count))),
                                   words);
}

// The even bytes of two vectors of words: the low bytes, 64 in a row.
alignas(64) constexpr auto kLowBytes = [] {
  std::array<uint8_t, 64> index{};
  for (int i = 0; i < 64; ++i) index[i] = static_cast<uint8_t>(2 * i);
  return index;
}();

template <bool Swap, bool Stream>
OSTREL_AVX512 void PairAll(const uint8_t* values, uint8_t* dest, size_t pairs) {
  size_t p = 0;
  if (Stream) {  // streaming stores need aligned output
    p = std::min(pairs, (64 - reinterpret_cast<uintptr_t>(dest) % 64) % 64);
    for (size_t few = 0; few < p; few += 32)
      PairFew<Swap>(values + 2 * few, dest + few, std::min<size_t>(32, p - few));
  }
  const __m512i lowBytes = _mm512_load_si512(kLowBytes.data());
  for (; p + 64 <= pairs; p += 64) {
    const __m512i first = PairsToWords<Swap>(_mm512_loadu_si512(values + 2 * p));
    const __m512i second = PairsToWords<Swap>(_mm512_loadu_si512(values + 2 * p + 64));
    const __m512i bytes = _mm512_permutex2var_epi8(first, lowBytes, second);
    if (Stream)
      _mm512_stream_si512(reinterpret_cast<__m512i*>(dest + p), bytes);
    else
      _mm512_storeu_si512(dest + p, bytes);
  }
  for (; p < pairs; p += 32) PairFew<Swap>(values + 2 * p, dest + p, std::min<size_t>(32, pairs - p));
}

OSTREL_AVX512 void Pair(const uint8_t* values, uint8_t* dest, size_t pairs, bool swap, bool stream) {
  if (stream)
    swap ? PairAll<true, true>(values, dest, pairs) : PairAll<false, true>(values, dest, pairs);
  else
    swap ? PairAll<true, false>(values, dest, pairs) : PairAll<false, false>(values, dest, pairs);
}

}  // namespace

bool Avx512Vbmi2Supported() {
  // The processor's flags count only where the system saves the vector state,
  // which the compiler's run-time checks before reporting them.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
         __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("popcnt");
}

const DigitPasses kAvx512Vbmi2Passes = {64, &Gather, &Pair};

}  // namespace ostrel::detail

#endif
