// Texts between the host and the windows a person reads. The host speaks
// Windows-1251 bytes, our sources hold UTF-8, and the dialogs use the wide
// (UTF-16) API so that the Russian texts read right on any system code page.
#pragma once
#include <string>
#include <string_view>

namespace ostrel::dialogs {

// UTF-8 (our own texts) to UTF-16.
std::wstring Widen(std::string_view utf8);

// Host bytes to UTF-16 and back. Every byte 01..FF has its own character, so a
// host text comes back byte for byte; a character Windows-1251 lacks becomes '?'.
std::wstring HostToWide(std::string_view bytes);
std::string WideToHost(std::wstring_view text);

}  // namespace ostrel::dialogs
