// Gathering digit values with SSSE3: 16 characters are classified at once and
// the digits among each half moved together by a byte shuffle, whose pattern a
// table holds for every arrangement of eight digits and separators.
#include "hexeditor/hex_decode_passes.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>

#include <array>

#include "hexeditor/hex_codec_sse2.h"

namespace ostrel::detail {

namespace {

#define OSTREL_SSSE3 __attribute__((target("ssse3")))

struct Gathering {
  uint8_t count;                 // digits among the eight
  std::array<uint8_t, 8> index;  // where they stand, then 0x80 (a zero byte)
};

constexpr std::array<Gathering, 256> kGatherings = [] {
  std::array<Gathering, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    Gathering g{0, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}};
    for (uint8_t bit = 0; bit < 8; ++bit)
      if (mask & (1 << bit)) g.index[g.count++] = bit;
    table[mask] = g;
  }
  return table;
}();

OSTREL_SSSE3 inline __m128i LoadIndex(unsigned mask) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kGatherings[mask].index.data()));
}

OSTREL_SSSE3 size_t Gather(const char* text, size_t blocks, uint8_t* values) {
  // The index of the upper half points into the upper half; 0x80 stays above 0x7F.
  const __m128i upperHalf = _mm_set_epi8(8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0);
  uint8_t* out = values;
  for (size_t b = 0; b < blocks; ++b) {
    if (b % 4 == 0) _mm_prefetch(text + 16 * b + kPrefetchDistance, _MM_HINT_T0);
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * b));
    // As in the clean blocks: each range moved to the bottom of the signed bytes.
    const __m128i decimal = _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x80 - '0')),
                                           _mm_set1_epi8(-128 + 10));
    const __m128i letter =
        _mm_cmplt_epi8(_mm_add_epi8(_mm_or_si128(x, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x80 - 'a')),
                       _mm_set1_epi8(-128 + 6));
    const __m128i value = _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)),
                                       _mm_and_si128(letter, _mm_set1_epi8(9)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(decimal, letter)));
    if (mask == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), value);
      out += 16;
      continue;
    }
    const unsigned low = mask & 0xFF, high = mask >> 8;
    const __m128i index =
        _mm_add_epi8(_mm_unpacklo_epi64(LoadIndex(low), LoadIndex(high)), upperHalf);
    const __m128i gathered = _mm_shuffle_epi8(value, index);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), gathered);
    out += kGatherings[low].count;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(gathered, gathered));
    out += kGatherings[high].count;
  }
  return static_cast<size_t>(out - values);
}

}  // namespace

bool Ssse3Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}

const DigitPasses kSsse3Passes = {16, &Gather, &PairDigitValues};

}  // namespace ostrel::detail

#endif
