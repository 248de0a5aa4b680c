// The component library's colour names and the text form of a colour: a name
// when the colour has one, "$" and eight upper-case hexadecimal digits otherwise.
// Colour parameters of actions, TamloGetSettings and the property forms speak it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace ostrel {

struct TColorName {
  platform::Color Value;
  std::string_view Name;
};

// The 52 named colours: the 20 RGB colours, the 30 system colours, clNone and
// clDefault, in the library's order. No two share a value.
std::span<const TColorName> ColorNames();

// The value of a colour name, compared without regard to Latin letter case;
// false when no colour has that name.
bool IdentToColor(std::string_view name, platform::Color& color);

// The name of a colour value; false when the value has none.
bool ColorToIdent(platform::Color color, std::string& name);

// A colour name, or else integer text ("$00BBGGRR", decimal, ...). Anything else
// raises EConvertError "'%s' is not a valid integer value".
platform::Color StringToColor(std::string_view text);

// The colour's name, or "$" followed by its value as eight upper-case hexadecimal
// digits ($00563412).
std::string ColorToString(platform::Color color);

}  // namespace ostrel
