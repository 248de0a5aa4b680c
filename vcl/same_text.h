// Text comparison without regard to case as the run-time library makes it: only
// the Latin letters A to Z and a to z are folded; every other byte (Cyrillic
// letters in Windows-1251 among them) must match exactly.
#pragma once
#include <string_view>

namespace ostrel {

constexpr char FoldLatin(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldLatin(a[i]) != FoldLatin(b[i])) return false;
  return true;
}

}  // namespace ostrel
