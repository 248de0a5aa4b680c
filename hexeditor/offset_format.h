// The offset format language of the gutter ("-!10:0x|" and friends), its parsed
// form and the number-to-digits conversions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

enum THexOffsetFlag : uint8_t { ofAutoWidth = 1, ofUnitIsRow = 2, ofUnitIsColumn = 4 };

struct THexOffsetFormat {
  std::string FormatText;  // as set; empty: no offsets are shown
  std::string Prefix;
  std::string Suffix;
  int32_t MinWidth = 1;  // only the low 8 bits pad
  uint8_t Flags = 0;     // THexOffsetFlag bits
  uint8_t Radix = 16;
  // Bytes per shown unit, 1..256. Kept wider than a byte so that a unit of one
  // row or column of 256 bytes stays a valid divisor.
  uint16_t BytesPerUnit = 1;
};

// Parses `text` into `format`. R% and C% take their unit from the bytes per row
// and per column given. Raises EHexException with the format's error texts; fields
// changed before the error stay changed (the caller restores them).
void ParseOffsetFormat(THexOffsetFormat& format, std::string_view text, int bytesPerRow,
                       int bytesPerColumn);

// Prefix + digits + suffix for a byte position, or the empty text when the format
// text is empty. `lowerCase` follows the editor's HexLowerCase.
std::string FormatOffsetText(const THexOffsetFormat& format, uint32_t position, bool lowerCase);

std::string NumberToDigits(uint32_t value, uint8_t radix);
std::string NumberToDigitsPadded(uint32_t value, uint8_t radix, uint8_t minWidth);
// Raises EHexException "Invalid character %s, cannot convert using radix %xh".
uint32_t DigitsToNumber(std::string_view text, uint8_t radix);

}  // namespace ostrel
