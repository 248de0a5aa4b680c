// The offset format language and the number/digit conversions of the gutter.
#include "hexeditor/offset_format.h"

#include "hexeditor/hex_codec.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {

constexpr const char kBadUnit[] = "Invalid bytes per unit value %xh, allowed: 01h..BytesPerRow";
constexpr const char kMissingChar[] = "Missing char in offset format: %s";
constexpr const char kBadRadix[] = "Invalid radix in offset format (%xh), allowed: 02h..10h";
constexpr const char kBadDigit[] = "Invalid character %s, cannot convert using radix %xh";

constexpr uint8_t kMinRadix = 2;
constexpr uint8_t kMaxRadix = 16;
constexpr int kMaxBytesPerUnit = 256;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The leading run of hexadecimal digits of the remaining format text.
struct DigitRun {
  std::string_view digits;
  char next = '\0';  // the character after the run, '\0' at the end of the text
  uint32_t Value() const { return DigitsToNumber(digits, 16); }
};

DigitRun LeadingRun(std::string_view rest) {
  size_t n = 0;
  while (n < rest.size() && IsHexDigit(rest[n])) ++n;
  return {rest.substr(0, n), n < rest.size() ? rest[n] : '\0'};
}

void CheckRadix(uint8_t radix) {
  if (radix < kMinRadix || radix > kMaxRadix) throw EHexException(Format(kBadRadix, radix));
}

bool StartsWithUpper(std::string_view rest, char first, char second) {
  return rest.size() >= 2 && UpperAscii(rest[0]) == first && rest[1] == second;
}

// A unit of a whole row or column: its byte count, 1..256 in our 16-bit field.
uint16_t UnitFromCount(int bytes) {
  if (bytes < 1 || bytes > kMaxBytesPerUnit) throw EHexException(Format(kBadUnit, bytes));
  return static_cast<uint16_t>(bytes);
}

void ParseUnit(THexOffsetFormat& format, std::string_view& rest, int bytesPerRow,
               int bytesPerColumn) {
  if (StartsWithUpper(rest, 'R', '%')) {
    format.Flags |= ofUnitIsRow;
    rest.remove_prefix(2);
    format.BytesPerUnit = UnitFromCount(bytesPerRow);
    return;
  }
  if (StartsWithUpper(rest, 'C', '%')) {
    format.Flags |= ofUnitIsColumn;
    rest.remove_prefix(2);
    format.BytesPerUnit = UnitFromCount(bytesPerColumn);
    return;
  }
  DigitRun run = LeadingRun(rest);
  if (run.next != '%') {
    format.BytesPerUnit = 1;
    return;
  }
  // A written unit keeps only its low 8 bits, so 100% means 0 and is refused.
  const uint8_t unit = run.digits.empty() ? 1 : static_cast<uint8_t>(run.Value());
  if (unit == 0) throw EHexException(Format(kBadUnit, unit));
  format.BytesPerUnit = unit;
  rest.remove_prefix(run.digits.size() + 1);
}

void ParseWidth(THexOffsetFormat& format, std::string_view& rest) {
  if (rest.starts_with("-!")) {
    format.Flags |= ofAutoWidth;
    rest.remove_prefix(2);
    format.MinWidth = 1;
    return;
  }
  DigitRun run = LeadingRun(rest);
  if (run.next != '!') {
    format.MinWidth = 1;
    return;
  }
  format.MinWidth = run.digits.empty() ? 1 : static_cast<int32_t>(run.Value());
  rest.remove_prefix(run.digits.size() + 1);
}

void ParseRadix(THexOffsetFormat& format, std::string_view& rest) {
  DigitRun run = LeadingRun(rest);
  if (run.digits.empty()) throw EHexException(Format(kMissingChar, "number radix"));
  if (run.next != ':') throw EHexException(Format(kMissingChar, ":"));
  const uint8_t radix = static_cast<uint8_t>(run.Value());
  CheckRadix(radix);  // before storing: no conversion may see a radix it cannot use
  format.Radix = radix;
  rest.remove_prefix(run.digits.size() + 1);
}

void ParseAffixes(THexOffsetFormat& format, std::string_view rest) {
  size_t bar = rest.find('|');
  if (bar == std::string_view::npos) throw EHexException(Format(kMissingChar, "|"));
  format.Prefix = std::string(rest.substr(0, bar));
  format.Suffix = std::string(rest.substr(bar + 1));
}

}  // namespace

void ParseOffsetFormat(THexOffsetFormat& format, std::string_view text, int bytesPerRow,
                       int bytesPerColumn) {
  format.Flags = 0;
  if (!text.empty()) {
    std::string_view rest = text;
    ParseUnit(format, rest, bytesPerRow, bytesPerColumn);
    ParseWidth(format, rest);
    ParseRadix(format, rest);
    ParseAffixes(format, rest);
  }
  format.FormatText = std::string(text);
}

std::string FormatOffsetText(const THexOffsetFormat& format, uint32_t position, bool lowerCase) {
  if (format.FormatText.empty()) return {};
  std::string digits;
  if (format.MinWidth != 0 || position != 0) {
    // 0 cannot come out of the parser; read it as the 256 that a byte-wide unit
    // field would wrap to, rather than dividing by it.
    uint32_t unit = format.BytesPerUnit != 0 ? format.BytesPerUnit : kMaxBytesPerUnit;
    digits = NumberToDigitsPadded(position / unit, format.Radix,
                                  static_cast<uint8_t>(format.MinWidth));
    if (lowerCase)
      for (char& c : digits) c = LowerAscii(c);
  }
  return format.Prefix + digits + format.Suffix;
}

std::string NumberToDigits(uint32_t value, uint8_t radix) {
  CheckRadix(radix);
  char buffer[32];  // 32 binary digits at most
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = kUpperHexDigits[value % radix];
    value /= radix;
  } while (value != 0);
  return std::string(p, end);
}

std::string NumberToDigitsPadded(uint32_t value, uint8_t radix, uint8_t minWidth) {
  std::string digits = NumberToDigits(value, radix);
  if (digits.size() < minWidth) digits.insert(0, minWidth - digits.size(), '0');
  return digits;
}

uint32_t DigitsToNumber(std::string_view text, uint8_t radix) {
  uint32_t value = 0;
  for (char raw : text) {
    char c = UpperAscii(raw);
    int index = 0;  // 1-based index in the digit alphabet, 0 when absent
    for (int i = 0; i < 16; ++i)
      if (kUpperHexDigits[i] == c) index = i + 1;
    if (index < 1 || index > radix)
      throw EHexException(Format(kBadDigit, std::string_view(&c, 1), radix));
    value = value * radix + static_cast<uint32_t>(index - 1);  // wraps in 32 bits
  }
  return value;
}

}  // namespace ostrel
