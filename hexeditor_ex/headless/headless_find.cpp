/*
 * Supplies the native build's find services: conversion between UTF-8 and code page 1252, that
 * code page's upper-case table, and one process-wide instance that FindServices returns. Each byte
 * maps to a code point alone, through the table for 0x80..0x9F and as the same number elsewhere.
 */
#include "hexeditor_ex/headless/headless_find.h"

#include <array>

#include "vcl/utf8.h"

namespace ostrel {

namespace headless {

namespace {

// Code page 1252 at 0x80..0x9F (0: unused there).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Inside 0x80..0x9F a table entry of 0 means the byte has no character there.
char32_t CodePoint(uint8_t c) {
  if (c >= 0x80 && c < 0xA0) return kCp1252High[c - 0x80];
  return c;
}

}  // namespace

// Assigning a fresh object clears every record and sets Russian back to false.
void THeadlessFind::Reset() { *this = THeadlessFind(); }

// Built once: identity, then a..z and 0xE0..0xFE lowered by 32 (0xF7 left alone), then four single
// mappings; the array's storage is handed out as a TCharTable.
const TCharTable& THeadlessFind::UpperCase() {
  static const auto table = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<uint8_t>(c);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<uint8_t>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) t[c] = static_cast<uint8_t>(c - 32);
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9E] = 0x8E;
    t[0xFF] = 0x9F;
    return t;
  }();
  return *reinterpret_cast<const TCharTable*>(table.data());
}

// Each sequence's length comes from its lead byte, and the low six bits of the following bytes are
// folded in. The first of the 256 bytes with that code point is taken. Example: 0xC3 0xA9 gives
// 0xE9. Without a match the result is false, and `ansi` keeps what was converted so far.
bool THeadlessFind::ToAnsi(std::string_view utf8, std::string& ansi) {
  ansi.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    char32_t cp = lead;
    size_t length = 1;
    if (lead >= 0xF0) { cp = lead & 0x07; length = 4; }
    else if (lead >= 0xE0) { cp = lead & 0x0F; length = 3; }
    else if (lead >= 0xC0) { cp = lead & 0x1F; length = 2; }
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    i += length;
    int byte = -1;
    // The c == 0 test keeps code point 0 from matching the unused slots.
    for (int c = 0; c < 256 && byte < 0; ++c)
      if (CodePoint(static_cast<uint8_t>(c)) == cp && (cp != 0 || c == 0)) byte = c;
    if (byte < 0) return false;
    ansi += static_cast<char>(byte);
  }
  return true;
}

// Unused slots come out as U+0000.
std::string THeadlessFind::FromAnsi(std::string_view ansi) {
  std::string utf8;
  for (char c : ansi) AppendUtf8(utf8, CodePoint(static_cast<uint8_t>(c)));
  return utf8;
}

THeadlessFind& HeadlessFind() {
  static THeadlessFind services;
  return services;
}

}  // namespace headless

// The native build's FindServices is this single instance, so tests read its records.
TFindServices& FindServices() { return headless::HeadlessFind(); }

}  // namespace ostrel
