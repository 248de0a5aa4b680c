#include "dialogs/wide_text.h"

#include <windows.h>

namespace ostrel::dialogs {

namespace {

std::wstring ToWide(std::string_view bytes, UINT codePage) {
  if (bytes.empty()) return {};
  int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
  return text;
}

std::string FromWide(std::wstring_view text, UINT codePage, DWORD flags) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int length = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return ToWide(utf8, CP_UTF8); }

std::wstring HostToWide(std::string_view bytes) { return ToWide(bytes, CP_ACP); }

// No best fit: a letter the code page lacks becomes '?' rather than a look-alike,
// which could name another file that exists.
std::string WideToHost(std::wstring_view text) { return FromWide(text, CP_ACP, WC_NO_BEST_FIT_CHARS); }

}  // namespace ostrel::dialogs
