// Reading a typed offset: every form, relative moves, and what is refused.
#include "hexeditor_ex/offset_input.h"

#include <gtest/gtest.h>

namespace ostrel::testing {
namespace {

THexOffsetFormat Parsed(const char* text, int bytesPerRow = 16, int bytesPerColumn = 2) {
  THexOffsetFormat format;
  ParseOffsetFormat(format, text, bytesPerRow, bytesPerColumn);
  return format;
}

struct OffsetCase {
  const char* format;
  const char* text;
  int64_t caret;
  int64_t lastAllowed;
  TOffsetInputError error;
  int64_t position;
};

constexpr auto kOk = TOffsetInputError::None;
constexpr auto kUnreadable = TOffsetInputError::Unreadable;
constexpr auto kOutOfRange = TOffsetInputError::OutOfRange;

const OffsetCase kCases[] = {
    // The default column form and the common ones.
    {"-!10:0x|", "0x1F", 0, 1000, kOk, 31},
    {"-!10:0x|", "0X1f", 0, 1000, kOk, 31},
    {"-!10:0x|", "$1F", 0, 1000, kOk, 31},
    {"-!10:0x|", "1Fh", 0, 1000, kOk, 31},
    {"-!10:0x|", "1fH", 0, 1000, kOk, 31},
    {"-!10:0x|", "31", 0, 1000, kOk, 31},
    {"-!10:0x|", "  31\t", 0, 1000, kOk, 31},
    {"-!10:0x|", "0", 5, 1000, kOk, 0},
    // Relative to the caret.
    {"-!10:0x|", "+16", 100, 1000, kOk, 116},
    {"-!10:0x|", "-0x10", 100, 1000, kOk, 84},
    {"-!10:0x|", "- 4", 100, 1000, kOk, 96},
    {"-!10:0x|", "-101", 100, 1000, kOutOfRange, -1},
    {"-!10:0x|", "+901", 100, 1000, kOutOfRange, 1001},
    // Ranges.
    {"-!10:0x|", "1000", 0, 1000, kOk, 1000},
    {"-!10:0x|", "1001", 0, 1000, kOutOfRange, 1001},
    {"-!10:0x|", "99999999999999999999", 0, 1000, kOutOfRange, int64_t{1} << 40},
    {"-!10:0x|", "0", 0, -1, kOutOfRange, 0},
    // What is no offset.
    {"-!10:0x|", "", 0, 1000, TOffsetInputError::Empty, -1},
    {"-!10:0x|", "  ", 0, 1000, TOffsetInputError::Empty, -1},
    {"-!10:0x|", "1F", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "0x", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "$", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "h", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "0xG1", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "12 34", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "+", 0, 1000, kUnreadable, -1},
    {"-!10:0x|", "--4", 10, 1000, kUnreadable, -1},
    // Other column forms: their radix, prefix, suffix and unit come first.
    {"4%8!10:|h", "00000010h", 0, 1000, kOk, 64},  // 32-bit words
    {"4%8!10:|h", "10h", 0, 1000, kOk, 64},
    {"4%8!10:|h", "$10", 0, 1000, kOk, 16},
    {"r%-!A:|", "3", 0, 1000, kOk, 48},        // rows, in decimal
    {"r%-!A:|", "+2", 1, 1000, kOk, 33},
    {"8:o|", "o17", 0, 1000, kOk, 15},         // octal with a prefix
    {"8:o|", "o18", 0, 1000, kUnreadable, -1},
    {"8:o|", "18", 0, 1000, kOk, 18},          // plain decimal still reads
    {"10:|", "1F", 0, 1000, kOk, 31},          // no prefix: the column's hex digits
    {"10:|", "10", 0, 1000, kOk, 16},
    {"0!10:0x|", "0x", 0, 1000, kOk, 0},       // offset 0 as this column writes it
    {"", "10", 0, 1000, kOk, 10},              // no column form at all
    {"", "0x10", 0, 1000, kOk, 16},
};

TEST(OffsetInput, ReadsEveryFormAndRefusesTheRest) {
  for (const OffsetCase& c : kCases) {
    const THexOffsetFormat format = Parsed(c.format);
    const TOffsetInput input = ReadOffsetInput(c.text, format, c.caret, c.lastAllowed);
    EXPECT_EQ(input.Error, c.error) << c.format << " " << c.text;
    if (c.error == kOk || c.error == kOutOfRange) {
      EXPECT_EQ(input.Position, c.position) << c.format << " " << c.text;
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
