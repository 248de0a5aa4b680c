// Texts for the host: NeoBook speaks 8-bit ANSI, and our Russian texts are kept
// in the sources as UTF-8, so they are turned into Windows-1251 bytes on the way out.
#pragma once
#include <string>
#include <string_view>

namespace ostrel {

// UTF-8 to Windows-1251. A character the code page lacks, or a malformed UTF-8
// sequence, becomes '?'.
std::string ToWindows1251(std::string_view utf8);

// Windows-1251 to UTF-8; the one unassigned byte 0x98 becomes U+0098.
std::string FromWindows1251(std::string_view bytes);

}  // namespace ostrel
