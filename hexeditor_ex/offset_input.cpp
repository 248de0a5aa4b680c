// The forms are tried in order: the offset column's own form first, since that is
// what the reader sees, then the common hexadecimal forms, then decimal.
#include "hexeditor_ex/offset_input.h"

#include <optional>

namespace ostrel {

namespace {

// Values beyond this are out of range of any data and are not read further.
constexpr uint64_t kTooLarge = uint64_t{1} << 40;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Digits of the radix, at least one; none when anything else is there.
std::optional<uint64_t> Digits(std::string_view text, unsigned radix) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    const int digit = DigitValue(c);
    if (digit >= static_cast<int>(radix)) return std::nullopt;
    value = value * radix + static_cast<unsigned>(digit);
    if (value > kTooLarge) value = kTooLarge;  // stays out of range
  }
  return value;
}

char LowerLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The gutter writes its digits in either case; prefixes and suffixes are read so too.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (LowerLatin(text[i]) != LowerLatin(start[i])) return false;
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && StartsWithNoCase(text.substr(text.size() - end.size()), end);
}

// As the offset column writes it: prefix, digits of its radix, suffix; the
// number counts its units.
std::optional<uint64_t> InGutterForm(std::string_view text, const THexOffsetFormat& format) {
  if (format.FormatText.empty()) return std::nullopt;
  if (!StartsWithNoCase(text, format.Prefix)) return std::nullopt;
  text.remove_prefix(format.Prefix.size());
  if (!EndsWithNoCase(text, format.Suffix)) return std::nullopt;
  text.remove_suffix(format.Suffix.size());
  // Without a least width the column writes offset 0 as prefix and suffix alone.
  std::optional<uint64_t> units =
      text.empty() && (format.MinWidth & 0xFF) == 0 ? 0 : Digits(text, format.Radix);
  if (!units) return std::nullopt;
  const uint64_t unit = format.BytesPerUnit == 0 ? 1 : format.BytesPerUnit;
  return *units >= kTooLarge / unit ? kTooLarge : *units * unit;
}

std::optional<uint64_t> InCommonForm(std::string_view text) {
  if (StartsWithNoCase(text, "0x")) return Digits(text.substr(2), 16);
  if (!text.empty() && text[0] == '$') return Digits(text.substr(1), 16);
  if (EndsWithNoCase(text, "h")) return Digits(text.substr(0, text.size() - 1), 16);
  return Digits(text, 10);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

TOffsetInput ReadOffsetInput(std::string_view text, const THexOffsetFormat& format, int64_t caret,
                             int64_t lastAllowed) {
  TOffsetInput input;
  text = Trimmed(text);
  if (text.empty()) {
    input.Error = TOffsetInputError::Empty;
    return input;
  }
  int sign = 0;
  if (text[0] == '+' || text[0] == '-') {
    sign = text[0] == '+' ? 1 : -1;
    text = Trimmed(text.substr(1));
  }
  std::optional<uint64_t> value = InGutterForm(text, format);
  if (!value) value = InCommonForm(text);
  if (!value) {
    input.Error = TOffsetInputError::Unreadable;
    return input;
  }
  const auto amount = static_cast<int64_t>(*value);
  input.Position = sign == 0 ? amount : caret + sign * amount;
  if (input.Position < 0 || input.Position > lastAllowed) input.Error = TOffsetInputError::OutOfRange;
  return input;
}

}  // namespace ostrel
