// SSE2 kernels of the hex text codec: 16 bytes become 32 digits in a handful of
// vector operations, and runs of clean digits decode 32 characters at a time.
#include "hexeditor/hex_codec_sse2.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "hexeditor/hex_codec.h"
#endif

#include "hexeditor/hex_decode_passes.h"

namespace ostrel::detail {

#if defined(__SSE2__)

namespace {

// Reading ahead of the loops keeps whole-file conversions streaming from memory
// instead of waiting on every cache line.
constexpr size_t kPrefetchDistance = 4096;

// Output larger than this bypasses the caches: a text of this size is not read
// back soon, and streaming it avoids reading every destination line first.
constexpr size_t kStreamingThreshold = size_t{1} << 20;

inline void Prefetch(const void* p) { _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0); }

// Nibble values 0..15 to their upper-case digit characters.
inline __m128i NibblesToDigits(__m128i n) {
  const __m128i letterGap = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)),
                                          _mm_set1_epi8('A' - '9' - 1));
  return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letterGap);
}

template <bool Swap>
void EncodeOne(uint8_t b, char* out) {
  out[Swap ? 1 : 0] = kUpperHexDigits[b >> 4];
  out[Swap ? 0 : 1] = kUpperHexDigits[b & 15];
}

template <bool Swap, bool Stream>
size_t EncodeBlocks(const uint8_t* source, char* dest, size_t count) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    Prefetch(source + i + kPrefetchDistance);
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i high = NibblesToDigits(_mm_and_si128(_mm_srli_epi16(x, 4), low4));
    const __m128i low = NibblesToDigits(_mm_and_si128(x, low4));
    const __m128i first = Swap ? low : high;
    const __m128i second = Swap ? high : low;
    __m128i* out = reinterpret_cast<__m128i*>(dest + 2 * i);
    if (Stream) {
      _mm_stream_si128(out, _mm_unpacklo_epi8(first, second));
      _mm_stream_si128(out + 1, _mm_unpackhi_epi8(first, second));
    } else {
      _mm_storeu_si128(out, _mm_unpacklo_epi8(first, second));
      _mm_storeu_si128(out + 1, _mm_unpackhi_epi8(first, second));
    }
  }
  return i;
}

template <bool Swap>
size_t Encode(const uint8_t* source, char* dest, size_t count) {
  const uintptr_t misalignment = reinterpret_cast<uintptr_t>(dest) & 15;
  // Streaming stores need 16-byte aligned output, which an even address reaches
  // after a few bytes; an odd one never does.
  if (count < kStreamingThreshold || misalignment % 2 != 0)
    return EncodeBlocks<Swap, false>(source, dest, count);
  const size_t head = misalignment == 0 ? 0 : (16 - misalignment) / 2;
  for (size_t i = 0; i < head; ++i) EncodeOne<Swap>(source[i], dest + 2 * i);
  const size_t done = head + EncodeBlocks<Swap, true>(source + head, dest + 2 * head, count - head);
  _mm_sfence();  // order the streamed text before any later store
  return done;
}

// Digit values of 16 characters; false when any of them is not a hex digit.
// Each range test moves its range to the bottom of the signed bytes (-128 on),
// so that one signed comparison tells whether a character lies in it.
inline bool DigitValues(__m128i x, __m128i& values) {
  const __m128i decimal = _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x80 - '0')),
                                         _mm_set1_epi8(-128 + 10));
  const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));  // A-F onto a-f
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(folded, _mm_set1_epi8(0x80 - 'a')),
                                        _mm_set1_epi8(-128 + 6));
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

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

template <bool Swap>
void StoreEight(uint8_t* dest, __m128i values) {
  const __m128i bytes = PairsToBytes<Swap>(values);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), _mm_packus_epi16(bytes, bytes));
}

template <bool Swap>
size_t Decode(const char* source, uint8_t* dest, size_t count) {
  size_t i = 0;
  __m128i a, b;
  for (; i + 32 <= count; i += 32) {
    Prefetch(source + i + kPrefetchDistance);
    if (!DigitValues(Load(source + i), a)) return i;
    if (!DigitValues(Load(source + i + 16), b)) {
      StoreEight<Swap>(dest + i / 2, a);
      return i + 16;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i / 2),
                     _mm_packus_epi16(PairsToBytes<Swap>(a), PairsToBytes<Swap>(b)));
  }
  if (i + 16 <= count && DigitValues(Load(source + i), a)) {
    StoreEight<Swap>(dest + i / 2, a);
    i += 16;
  }
  return i;
}

template <bool Swap, bool Stream>
void Pair(const uint8_t* values, uint8_t* dest, size_t pairs) {
  size_t p = 0;
  const auto one = [&] { dest[p] = PairByte(values[2 * p], values[2 * p + 1], Swap); ++p; };
  if (Stream)  // streaming stores need aligned output
    while (p < pairs && reinterpret_cast<uintptr_t>(dest + p) % 16 != 0) one();
  for (; p + 16 <= pairs; p += 16) {
    const char* v = reinterpret_cast<const char*>(values + 2 * p);
    const __m128i bytes =
        _mm_packus_epi16(PairsToBytes<Swap>(Load(v)), PairsToBytes<Swap>(Load(v + 16)));
    if (Stream)
      _mm_stream_si128(reinterpret_cast<__m128i*>(dest + p), bytes);
    else
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + p), bytes);
  }
  while (p < pairs) one();
}

}  // namespace

size_t EncodeHexBlocks(const uint8_t* source, char* dest, size_t count, bool swap) {
  return swap ? Encode<true>(source, dest, count) : Encode<false>(source, dest, count);
}

size_t DecodeCleanHexBlocks(const char* source, uint8_t* dest, size_t count, bool swap) {
  return swap ? Decode<true>(source, dest, count) : Decode<false>(source, dest, count);
}

void PairDigitValues(const uint8_t* values, uint8_t* dest, size_t pairs, bool swap, bool stream) {
  if (stream)
    swap ? Pair<true, true>(values, dest, pairs) : Pair<false, true>(values, dest, pairs);
  else
    swap ? Pair<true, false>(values, dest, pairs) : Pair<false, false>(values, dest, pairs);
}

#else  // no SSE2: the table-driven loops of the codec do everything

size_t EncodeHexBlocks(const uint8_t*, char*, size_t, bool) { return 0; }
size_t DecodeCleanHexBlocks(const char*, uint8_t*, size_t, bool) { return 0; }

void PairDigitValues(const uint8_t* values, uint8_t* dest, size_t pairs, bool swap, bool) {
  for (size_t p = 0; p < pairs; ++p) dest[p] = PairByte(values[2 * p], values[2 * p + 1], swap);
}

#endif

}  // namespace ostrel::detail
