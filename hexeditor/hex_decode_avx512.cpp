// Gathering and pairing digit values with AVX-512 (byte and word instructions
// and VBMI2's compress): 64 characters classified into a digit mask at once and
// their digits moved together by one compress; 32 pairs become bytes at once.
#include "hexeditor/hex_decode_passes.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

namespace ostrel::detail {

namespace {

#define OSTREL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,popcnt")))

OSTREL_AVX512 size_t Gather(const char* text, size_t blocks, uint8_t* values) {
  uint8_t* out = values;
  for (size_t b = 0; b < blocks; ++b) {
    _mm_prefetch(text + 64 * b + kPrefetchDistance, _MM_HINT_T0);
    const __m512i x = _mm512_loadu_si512(text + 64 * b);
    const __mmask64 decimal =
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
    const __mmask64 letter = _mm512_cmplt_epu8_mask(
        _mm512_sub_epi8(_mm512_or_si512(x, _mm512_set1_epi8(0x20)), _mm512_set1_epi8('a')),
        _mm512_set1_epi8(6));
    // '0'..'9' end in 0..9 and 'A'..'F', 'a'..'f' in 1..6, which letters lift by 9.
    const __m512i low = _mm512_and_si512(x, _mm512_set1_epi8(0x0F));
    const __m512i value = _mm512_mask_add_epi8(low, letter, low, _mm512_set1_epi8(9));
    const __mmask64 digits = _kor_mask64(decimal, letter);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(digits, value));
    out += __builtin_popcountll(static_cast<unsigned long long>(digits));
  }
  return static_cast<size_t>(out - values);
}

// Pairs of values in the 16-bit lanes (first digit in the low byte) to bytes.
template <bool Swap>
OSTREL_AVX512 inline __m512i PairsToWords(__m512i v) {
  if (Swap)  // low nibble first
    return _mm512_or_si512(_mm512_srli_epi16(v, 4), _mm512_and_si512(v, _mm512_set1_epi16(0x000F)));
  return _mm512_or_si512(_mm512_and_si512(_mm512_slli_epi16(v, 4), _mm512_set1_epi16(0x00F0)),
                         _mm512_srli_epi16(v, 8));
}

// `count` pairs under a mask, which neither reads nor writes past them.
template <bool Swap>
OSTREL_AVX512 void PairFew(const uint8_t* values, uint8_t* dest, size_t count) {
  const __mmask64 read = _cvtu64_mask64((uint64_t{1} << (2 * count)) - 1);
  const __m512i words = PairsToWords<Swap>(_mm512_maskz_loadu_epi8(read, values));
  _mm512_mask_cvtepi16_storeu_epi8(dest, _cvtu32_mask32((1u << count) - 1), words);
}

template <bool Swap, bool Stream>
OSTREL_AVX512 void PairAll(const uint8_t* values, uint8_t* dest, size_t pairs) {
  size_t p = 0;
  if (Stream) {  // streaming stores need aligned output
    p = std::min(pairs, (32 - reinterpret_cast<uintptr_t>(dest) % 32) % 32);
    if (p > 0) PairFew<Swap>(values, dest, p);
  }
  for (; p + 32 <= pairs; p += 32) {
    const __m512i words = PairsToWords<Swap>(_mm512_loadu_si512(values + 2 * p));
    // The zero-masking form with every lane kept: the plain one starts from an
    // undefined register, which compilers warn about.
    const __m256i bytes = _mm512_maskz_cvtepi16_epi8(_cvtu32_mask32(~0u), words);
    if (Stream)
      _mm256_stream_si256(reinterpret_cast<__m256i*>(dest + p), bytes);
    else
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + p), bytes);
  }
  if (p < pairs) PairFew<Swap>(values + 2 * p, dest + p, pairs - p);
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
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("popcnt");
}

const DigitPasses kAvx512Vbmi2Passes = {64, &Gather, &Pair};

}  // namespace ostrel::detail

#endif
