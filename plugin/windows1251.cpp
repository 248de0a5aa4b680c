/*
 * Converts between UTF-8 and the Windows-1251 code page by mapping each byte to one code point and
 * back. Bytes below 0x80 map to themselves, 0xC0..0xFF map to a contiguous run by arithmetic, and
 * 0x80..0xBF go through the 64-entry table. ToWindows1251 decodes one UTF-8 sequence at a time
 * with NextCodePoint and looks each result up with ByteOf. FromWindows1251 goes the other way with
 * CodePointOf and AppendUtf8.
 */
#include "plugin/windows1251.h"

#include <array>
#include <cstdint>

#include "vcl/utf8.h"

namespace ostrel {

namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Every byte value has a code point, so decoding bytes never fails; for example, 0xC5 gives 0x0410
// + 5 = U+0415.
char32_t CodePointOf(uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kUpperHalf[byte - 0x80];
}

// Inverts CodePointOf. The middle range is a linear scan of the 64 table entries, and -1 means the
// code page has no byte for the code point.
int ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return 0xC0 + static_cast<int>(cp - 0x0410);
  for (size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == cp) return 0x80 + static_cast<int>(i);
  return -1;
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD when malformed.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // The caller's loop guarantees i < text.size(). Leads 0x80..0xC1 (stray continuations and
  // overlong two-byte leads) and 0xF5 and above are rejected after consuming just that one byte.
  auto lead = static_cast<uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the lead's payload bits: 5 for a two-byte lead, 4 for three bytes and 3 for four. For
  // "\xD0\x91", 0xD0 & 0x1F = 0x10, then (0x10 << 6) | 0x11 = U+0411, which ByteOf turns into
  // 0xC1.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A bad or missing continuation leaves i on that byte, so it is decoded afresh by the next
    // call rather than swallowed.
    if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<uint8_t>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string ToWindows1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int byte = ByteOf(NextCodePoint(utf8, i));
    // U+FFFD is not in the code page, so each malformed sequence yields exactly one '?'.
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string FromWindows1251(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, CodePointOf(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace ostrel
