#include "dialogs/wide_text.h"

#include <windows.h>

#include "plugin/windows1251.h"

namespace ostrel::dialogs {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  int size = static_cast<int>(utf8.size());
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

// Through our own code page table rather than the system's, which may lack
// Windows-1251 or map its one unassigned byte (98) differently.
std::wstring HostToWide(std::string_view bytes) { return Widen(FromWindows1251(bytes)); }

std::string WideToHost(std::wstring_view text) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return ToWindows1251(utf8);
}

}  // namespace ostrel::dialogs
