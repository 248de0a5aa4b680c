// Texts between the host and the windows a person reads. The host speaks 8-bit
// text in the system's ANSI code page (Windows-1251 on a Russian system,
// Windows-1252 on a Western one), our sources hold UTF-8, and the dialogs use
// the wide (UTF-16) API so that their own Russian texts read right on any
// system code page.
#pragma once
#include <string>
#include <string_view>

namespace ostrel::dialogs {

// UTF-8 (our own texts) to UTF-16.
std::wstring Widen(std::string_view utf8);

// Host bytes (object, variable, file and font names, numbers) to UTF-16 and
// back, through the system's ANSI code page, as the host itself reads them. A
// host text comes back byte for byte; a character the code page lacks becomes
// '?'.
std::wstring HostToWide(std::string_view bytes);
std::string WideToHost(std::wstring_view text);

}  // namespace ostrel::dialogs
