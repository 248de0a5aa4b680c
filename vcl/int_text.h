// Delphi-style integer text conversion, as action parameters are read.
#pragma once
#include <cstdint>
#include <string_view>

namespace ostrel {

// Leading blanks, an optional sign, then decimal digits, or hexadecimal digits
// after $, x, X, 0x or 0X; nothing may follow the digits. Hexadecimal may use all
// 32 bits (so $FFFFFFFF is -1); decimal must fit a signed 32-bit integer. Anything
// else raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// The same rule without the exception: false when the text is not an integer.
bool TryStrToInt(std::string_view text, int32_t& value);

}  // namespace ostrel
