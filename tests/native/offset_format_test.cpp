// The offset format language: parsing, every error text, offset texts, and the
// number/digit conversions.
#include "hexeditor/offset_format.h"

#include <gtest/gtest.h>

#include <string>

#include "vcl/exceptions.h"

namespace ostrel {
namespace {

// Rows of 16 bytes and columns of 2 are the layout every parse below assumes unless a case passes
// its own, so a row unit comes out as 16 and a column unit as 2.
constexpr int kBytesPerRow = 16;
constexpr int kBytesPerColumn = 2;

// Parses into a freshly constructed format and returns it; nothing is caught here, so a text that
// fails to parse throws out of the calling test.
THexOffsetFormat Parsed(std::string_view text, int bytesPerRow = kBytesPerRow,
                        int bytesPerColumn = kBytesPerColumn) {
  THexOffsetFormat format;
  ParseOffsetFormat(format, text, bytesPerRow, bytesPerColumn);
  return format;
}

// The message of the EHexException that `action` raises, or "no exception".
template <typename Action>
std::string ErrorOf(Action action) {
  // Only EHexException is caught; any other exception escapes the test, and an action that returns
  // normally yields "no exception", which then fails the comparison with the expected message.
  try {
    action();
  } catch (const EHexException& e) {
    return e.Message();
  }
  return "no exception";
}

// The numbers in a format are hex: "10" before ':' is radix 16 and "A" is radix 10. The unit comes
// before '%' and the width before '!', where '-' sets ofAutoWidth. The prefix runs up to the first
// '|' and the suffix is everything after it, as "10:a|b|c" shows.
TEST(OffsetFormat, ParsesEachPartOfTheLanguage) {
  struct Case {
    const char* text;
    uint8_t flags;
    uint16_t unit;
    int32_t minWidth;
    uint8_t radix;
    const char* prefix;
    const char* suffix;
  } const cases[] = {
      {"-!10:0x|", ofAutoWidth, 1, 1, 16, "0x", ""},
      {"r%-!A:|", ofUnitIsRow | ofAutoWidth, 16, 1, 10, "", ""},
      {"R%8:|", ofUnitIsRow, 16, 1, 8, "", ""},
      {"c%2:|", ofUnitIsColumn, 2, 1, 2, "", ""},
      {"4%8!10:|h", 0, 4, 8, 16, "", "h"},
      {"%10:|", 0, 1, 1, 16, "", ""},       // an empty unit is one byte
      {"FF%!10:|", 0, 255, 1, 16, "", ""},  // an empty width is one digit
      {"0!10:|", 0, 1, 0, 16, "", ""},
      {"1FF!2:|", 0, 1, 0x1FF, 2, "", ""},  // the width keeps all its bits
      {"10:a|b|c", 0, 1, 1, 16, "a", "b|c"},
      {"10:|", 0, 1, 1, 16, "", ""},
      {"", 0, 1, 1, 16, "", ""},            // no offsets shown
  };
  // FormatText must hold the parsed text exactly, including the empty one.
  for (const Case& c : cases) {
    const THexOffsetFormat f = Parsed(c.text);
    EXPECT_EQ(f.FormatText, c.text);
    EXPECT_EQ(f.Flags, c.flags) << c.text;
    EXPECT_EQ(f.BytesPerUnit, c.unit) << c.text;
    EXPECT_EQ(f.MinWidth, c.minWidth) << c.text;
    EXPECT_EQ(f.Radix, c.radix) << c.text;
    EXPECT_EQ(f.Prefix, c.prefix) << c.text;
    EXPECT_EQ(f.Suffix, c.suffix) << c.text;
  }
}

// With 256 bytes a row, a row unit divides 0x300 by 256 to give "3".
TEST(OffsetFormat, RowAndColumnUnitsOf256BytesStayUsable) {
  EXPECT_EQ(Parsed("r%10:|", 256, 2).BytesPerUnit, 256);
  EXPECT_EQ(Parsed("C%10:|", 16, 256).BytesPerUnit, 256);
  EXPECT_EQ(FormatOffsetText(Parsed("r%10:|", 256, 2), 0x300, false), "3");
}

TEST(OffsetFormat, RejectsBadFormatsWithTheirTexts) {
  const std::string kUnit = "Invalid bytes per unit value 0h, allowed: 01h..BytesPerRow";
  const std::string kMissing = "Missing char in offset format: ";
  struct Case {
    const char* text;
    std::string message;
  } const cases[] = {
      {"0%10:|", kUnit},
      {"100%10:|", kUnit},  // only the low 8 bits of a written unit count
      {"10:", kMissing + "|"},
      {"x:|", kMissing + "number radix"},
      {"-!", kMissing + "number radix"},
      {"10|", kMissing + ":"},
      {"10", kMissing + ":"},
      {"1:|", "Invalid radix in offset format (1h), allowed: 02h..10h"},
      {"11:|", "Invalid radix in offset format (11h), allowed: 02h..10h"},
      {"100:|", "Invalid radix in offset format (0h), allowed: 02h..10h"},
  };
  // Each case starts from a valid format so that, after the throw, the checks can show the old
  // text is kept and the radix and unit are still in range.
  for (const Case& c : cases) {
    THexOffsetFormat format = Parsed("-!10:0x|");
    EXPECT_EQ(ErrorOf([&] { ParseOffsetFormat(format, c.text, kBytesPerRow, kBytesPerColumn); }),
              c.message)
        << c.text;
    EXPECT_EQ(format.FormatText, "-!10:0x|") << "the text is kept only on success: " << c.text;
    EXPECT_GE(format.Radix, 2) << c.text;
    EXPECT_LE(format.Radix, 16) << c.text;
    EXPECT_GE(format.BytesPerUnit, 1) << c.text;
  }
  // A row of 0 bytes makes the row unit 0, which is refused with the same text as a written unit
  // of 0.
  THexOffsetFormat format;
  EXPECT_EQ(ErrorOf([&] { ParseOffsetFormat(format, "r%10:|", 0, 2); }),
            "Invalid bytes per unit value 0h, allowed: 01h..BytesPerRow");
}

// Worked examples: "4%8!10:|h" at 0x1234 divides by 4 to give 0x48D, pads it to 8 digits and
// appends "h". "r%-!A:|" at 47 gives 47 / 16 = 2 in decimal. "c%2:|" at 6 gives 6 / 2 = 3, written
// in binary as "11".
TEST(OffsetFormat, WritesOffsets) {
  struct Case {
    const char* format;
    uint32_t position;
    bool lowerCase;
    const char* text;
  } const cases[] = {
      {"-!10:0x|", 0, false, "0x0"},
      {"-!10:0x|", 0x3E0, false, "0x3E0"},
      {"-!10:0X|", 0xABC, true, "0Xabc"},  // only the digits follow the case
      {"0!10:|", 0, false, ""},            // width 0 writes position 0 as nothing
      {"0!10:<|>", 0, false, "<>"},
      {"0!10:|", 16, false, "10"},
      {"4%8!10:|h", 0x1234, false, "0000048Dh"},
      {"r%-!A:|", 47, false, "2"},
      {"c%2:|", 6, false, "11"},
      {"100!10:|", 0, false, "0"},         // width 0x100 pads to 0 digits yet is not 0
      {"-!2:|", 0xFFFFFFFF, false, "11111111111111111111111111111111"},
      {"", 1234, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatOffsetText(Parsed(c.format), c.position, c.lowerCase), c.text)
        << c.format << " at " << c.position;
}

// With the unit forced to 0 after parsing, the expected text for 0x300 is 0x300 divided by 256.
TEST(OffsetFormat, AZeroUnitNeverDivides) {
  THexOffsetFormat format = Parsed("10:|");
  format.BytesPerUnit = 0;
  EXPECT_EQ(FormatOffsetText(format, 0x300, false), "3");
}

// Padding only adds leading zeros and never cuts digits: 1234 at width 2 stays four digits, and 35
// = 0x23 at width 255 gets 253 zeros. Cases of width 0 are also checked against the unpadded
// NumberToDigits.
TEST(OffsetFormat, NumberToDigits) {
  struct Case {
    uint32_t value;
    uint8_t radix, minWidth;
    std::string digits;
  } const cases[] = {
      {0, 16, 0, "0"},       {255, 16, 0, "FF"},      {5, 2, 0, "101"},
      {4095, 8, 0, "7777"},  {0xFFFFFFFF, 16, 0, "FFFFFFFF"},
      {5, 10, 3, "005"},     {1234, 10, 2, "1234"},   {0, 16, 4, "0000"},
      {35, 16, 255, std::string(253, '0') + "23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberToDigitsPadded(c.value, c.radix, c.minWidth), c.digits);
    if (c.minWidth == 0) {
      EXPECT_EQ(NumberToDigits(c.value, c.radix), c.digits);
    }
  }
  // A radix the digit alphabet cannot serve is refused rather than misread.
  for (uint8_t radix : {0, 1, 17})
    EXPECT_EQ(ErrorOf([&] { NumberToDigits(7, radix); }),
              Format("Invalid radix in offset format (%xh), allowed: 02h..10h", radix));
}

// An empty text reads as 0, and values wrap modulo 2^32: "100000000" in hex and 4294967296 in
// decimal both come out as 0.
TEST(OffsetFormat, DigitsToNumber) {
  struct Case {
    const char* text;
    uint8_t radix;
    uint32_t value;
  } const cases[] = {
      {"ff", 16, 255},       {"", 10, 0},           {"777", 8, 511},
      {"101", 2, 5},         {"1FFFFFFFF", 16, 0xFFFFFFFF},  // wraps in 32 bits
      {"100000000", 16, 0},  {"4294967296", 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitsToNumber(c.text, c.radix), c.value) << c.text;

  // The message names the offending character upper-cased and the radix in hex (8h, Ah, 10h); a
  // leading space is reported as it is.
  struct Bad {
    const char* text;
    uint8_t radix;
    const char* message;
  } const bad[] = {
      {"8", 8, "Invalid character 8, cannot convert using radix 8h"},
      {"1g", 16, "Invalid character G, cannot convert using radix 10h"},
      {"12", 2, "Invalid character 2, cannot convert using radix 2h"},
      {"a", 10, "Invalid character A, cannot convert using radix Ah"},
      {" 1", 10, "Invalid character  , cannot convert using radix Ah"},
  };
  for (const Bad& b : bad)
    EXPECT_EQ(ErrorOf([&] { DigitsToNumber(b.text, b.radix); }), b.message) << b.text;
}

}  // namespace
}  // namespace ostrel
