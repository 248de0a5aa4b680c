/*
 * Checks the conversion between UTF-8 and the single-byte Windows-1251 code page: known texts
 * encode to fixed bytes, characters outside the page and broken UTF-8 sequences become '?', and
 * every nonzero byte survives a round trip.
 */
#include "plugin/windows1251.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

TEST(Windows1251, EncodesTheCharactersOfTheHostTexts) {
  struct Case {
    const char* Utf8;
    std::string Bytes;
  } cases[] = {
      {"TamloEdit", "TamloEdit"},
      {"Общие", "\xCE\xE1\xF9\xE8\xE5"},
      {"АЯаяЁё", "\xC0\xDF\xE0\xFF\xA8\xB8"},
      {"№ € « » — …", "\xB9 \x88 \xAB \xBB \x97 \x85"},
      {"ЂѓЎўЈҐґ", "\x80\x83\xA1\xA2\xA3\xA5\xB4"},
      {"日本 ä", "?? ?"},            // outside the code page
      {"a\xC3(b\xE2\x82", "a?(b?"},  // broken UTF-8 sequences
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToWindows1251(c.Utf8), c.Bytes) << c.Utf8;
}

TEST(Windows1251, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Byte 0 is left out; the loop builds bytes 1 to 255.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = FromWindows1251(all);
  EXPECT_EQ(ToWindows1251(utf8), all);
  EXPECT_EQ(FromWindows1251("\xC0\xFF\xA8\xB8"), "АяЁё");
}

}  // namespace
}  // namespace ostrel
