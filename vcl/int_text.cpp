// StrToInt: the integer text rule of the run-time library's Val.
#include "vcl/int_text.h"

#include <string>

#include "vcl/exceptions.h"

namespace ostrel {

bool TryStrToInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    // The check after each digit keeps magnitude within 32 bits before every multiply, so the
    // 64-bit value never overflows.
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    // Hexadecimal may fill all 32 bits; decimal must fit the signed range.
    if (magnitude > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return false;
  }
  // Only a negative decimal may reach 0x80000000: -2147483648 becomes 0x80000000, which negation
  // leaves as INT32_MIN, while 2147483648 is refused here.
  if (!hex && !negative && magnitude > 0x7FFFFFFFull) return false;
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // A sign also applies to hexadecimal: -$1 gives 0xFFFFFFFF, that is -1.
  if (negative) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError(Format("'%s' is not a valid integer value", std::string(text)));
  return value;
}

}  // namespace ostrel
