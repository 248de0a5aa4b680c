/*
 * Converts text between the host's ANSI code page, UTF-8 and UTF-16 by always passing through
 * UTF-16, and formats host bytes for the console. Quoted escapes on the raw host bytes first and
 * converts to UTF-8 only afterwards, so its backslash sequences stay plain ASCII. LatinCaseLess is
 * the ordering that the object and action maps use to match names.
 */
#include "tools/nbhost/host_text.h"

#include <windows.h>

#include <cstdio>

namespace nbhost {

namespace {

// The first call, with a null buffer, only measures the result's length; the second fills the
// string. Empty input returns before either call.
std::wstring ToWide(std::string_view text, unsigned codePage) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string FromWide(std::wstring_view wide, unsigned codePage) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string text(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                      nullptr, nullptr);
  return text;
}

// Whether the byte stands for a character of the host's code page (0x98 in
// Windows-1251 and five bytes of Windows-1252 stand for none).
bool HasCharacter(char c) {
  wchar_t wide = 0;
  // MB_ERR_INVALID_CHARS makes a byte that the code page leaves unmapped fail instead of turning
  // into a replacement character; a byte that maps into the C1 control range U+0080 to U+009F also
  // counts as no character.
  if (MultiByteToWideChar(HostCodePage(), MB_ERR_INVALID_CHARS, &c, 1, &wide, 1) != 1) return false;
  return !(wide >= 0x80 && wide < 0xA0);
}

}  // namespace

unsigned HostCodePage() { return GetACP(); }

// Characters that the host code page lacks come out as the system's default character.
std::string Utf8ToHost(std::string_view utf8) { return FromWide(ToWide(utf8, CP_UTF8), HostCodePage()); }

std::string HostToUtf8(std::string_view bytes) { return FromWide(ToWide(bytes, HostCodePage()), CP_UTF8); }

std::wstring HostToWide(std::string_view bytes) { return ToWide(bytes, HostCodePage()); }

std::string WideToHost(std::wstring_view text) { return FromWide(text, HostCodePage()); }

std::string Quoted(std::string_view bytes, size_t limit) {
  std::string_view shown = bytes.substr(0, limit);
  std::string escaped;
  for (char c : shown) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (u < 0x20 || u == 0x7F || !HasCharacter(c)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  std::string out = "\"" + HostToUtf8(escaped) + "\"";
  // Quoted("abcdef", 3) gives "abc"... (6 bytes); the count is the full length in host bytes, not
  // in UTF-8.
  if (shown.size() < bytes.size()) out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

bool LatinCaseLess::operator()(std::string_view a, std::string_view b) const {
  auto fold = [](char c) {
    auto u = static_cast<unsigned char>(c);
    // Only a to z fold; bytes compare unsigned, so every byte from 0x80 up sorts after every ASCII
    // letter.
    return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
  };
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i)
    if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
  // When one name is a prefix of the other, the shorter sorts first: "ab" comes before "AbC".
  return a.size() < b.size();
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  char pair[4];
  for (char c : bytes) {
    // Only the first pair has no leading blank: bytes 01 and FF give "01 FF"; four chars fit " FF"
    // and its terminator.
    std::snprintf(pair, sizeof pair, out.empty() ? "%02X" : " %02X", static_cast<unsigned char>(c));
    out += pair;
  }
  return out;
}

}  // namespace nbhost
