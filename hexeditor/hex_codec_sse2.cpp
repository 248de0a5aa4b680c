// SSE2 kernels of the hex text codec: 16 bytes become 32 digits in a handful of
// vector operations, and runs of clean digits decode 32 characters at a time.
#include "hexeditor/hex_codec_sse2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel::detail {

#if defined(__SSE2__)

namespace {

// Nibble values 0..15 to their upper-case digit characters.
inline __m128i NibblesToDigits(__m128i n) {
  const __m128i letterGap = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)),
                                          _mm_set1_epi8('A' - '9' - 1));
  return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letterGap);
}

template <bool Swap>
size_t Encode(const uint8_t* source, char* dest, size_t count) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i high = NibblesToDigits(_mm_and_si128(_mm_srli_epi16(x, 4), low4));
    const __m128i low = NibblesToDigits(_mm_and_si128(x, low4));
    const __m128i first = Swap ? low : high;
    const __m128i second = Swap ? high : low;
    char* out = dest + 2 * i;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(first, second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(first, second));
  }
  return i;
}

// Digit values of 16 characters; false when any of them is not a hex digit.
// Bytes above 0x7F are negative as signed bytes and fail both range tests.
inline bool DigitValues(__m128i x, __m128i& values) {
  const __m128i decimal = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));  // A-F onto a-f
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(folded, _mm_set1_epi8('f' + 1)));
  if (_mm_movemask_epi8(_mm_or_si128(decimal, letter)) != 0xFFFF) return false;
  // '0'..'9' end in 0..9 and 'A'..'F', 'a'..'f' in 1..6, which letters lift by 9.
  values = _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)),
                        _mm_and_si128(letter, _mm_set1_epi8(9)));
  return true;
}

// Eight pairs of digit values (first digit in the low byte of each 16-bit lane)
// to eight bytes, one per lane.
template <bool Swap>
inline __m128i PairsToBytes(__m128i v) {
  if (Swap)  // low nibble first
    return _mm_or_si128(_mm_srli_epi16(v, 4), _mm_and_si128(v, _mm_set1_epi16(0x000F)));
  return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(v, 4), _mm_set1_epi16(0x00F0)),
                      _mm_srli_epi16(v, 8));
}

template <bool Swap>
size_t Decode(const char* source, uint8_t* dest, size_t count) {
  size_t i = 0;
  __m128i a, b;
  while (i + 32 <= count) {
    if (!DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), a))
      return i;
    if (!DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 16)), b)) {
      a = PairsToBytes<Swap>(a);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + i / 2), _mm_packus_epi16(a, a));
      return i + 16;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i / 2),
                     _mm_packus_epi16(PairsToBytes<Swap>(a), PairsToBytes<Swap>(b)));
    i += 32;
  }
  if (i + 16 <= count &&
      DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), a)) {
    a = PairsToBytes<Swap>(a);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + i / 2), _mm_packus_epi16(a, a));
    i += 16;
  }
  return i;
}

}  // namespace

size_t EncodeHexBlocks(const uint8_t* source, char* dest, size_t count, bool swap) {
  return swap ? Encode<true>(source, dest, count) : Encode<false>(source, dest, count);
}

size_t DecodeCleanHexBlocks(const char* source, uint8_t* dest, size_t count, bool swap) {
  return swap ? Decode<true>(source, dest, count) : Decode<false>(source, dest, count);
}

#else  // no SSE2: the table-driven loops of the codec do everything

size_t EncodeHexBlocks(const uint8_t*, char*, size_t, bool) { return 0; }
size_t DecodeCleanHexBlocks(const char*, uint8_t*, size_t, bool) { return 0; }

#endif

}  // namespace ostrel::detail
