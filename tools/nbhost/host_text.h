// Text as the simulated host keeps it: 8-bit bytes in the system's ANSI code
// page, as NeoBook keeps them (Windows-1251 on a Russian system, Windows-1252 on
// a Western one). Scripts and the console speak UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace nbhost {

// The system's ANSI code page.
unsigned HostCodePage();

std::string Utf8ToHost(std::string_view utf8);
std::string HostToUtf8(std::string_view bytes);
// Host bytes and the text of windows.
std::wstring HostToWide(std::string_view bytes);
std::string WideToHost(std::wstring_view text);

// A host text for the console: in double quotes, converted to UTF-8, with
// control characters, quotes and backslashes escaped the way scripts write them,
// and shortened after `limit` bytes with a note of the full length.
std::string Quoted(std::string_view bytes, size_t limit = 160);

// Orders names as NeoBook matches them: the Latin letters without regard to case,
// every other byte exactly.
struct LatinCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// The bytes as upper-case hexadecimal pairs, separated by blanks.
std::string HexBytes(std::string_view bytes);

}  // namespace nbhost
