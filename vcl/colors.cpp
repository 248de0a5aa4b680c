/*
 * Holds one constant table of the library's colour names and values and answers both directions
 * with a linear search over it. StringToColor and ColorToString try a name first and fall back to
 * integer text when none matches.
 */
#include "vcl/colors.h"

#include <array>
#include <cstdio>

#include "vcl/int_text.h"
#include "vcl/same_text.h"

namespace ostrel {

namespace {

// System colours are 0xFF000000 plus the index GetSysColor takes.
constexpr platform::Color System(unsigned index) { return platform::kSystemColorFlag | index; }

// Both searches return the first match, so table order decides which entry wins. The RGB values
// are in COLORREF order 0x00BBGGRR, which is why clRed is 0x0000FF and clBlue is 0xFF0000.
constexpr std::array<TColorName, 52> kColorNames = {{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {System(0), "clScrollBar"},
    {System(1), "clBackground"},
    {System(2), "clActiveCaption"},
    {System(3), "clInactiveCaption"},
    {System(4), "clMenu"},
    {System(5), "clWindow"},
    {System(6), "clWindowFrame"},
    {System(7), "clMenuText"},
    {System(8), "clWindowText"},
    {System(9), "clCaptionText"},
    {System(10), "clActiveBorder"},
    {System(11), "clInactiveBorder"},
    {System(12), "clAppWorkSpace"},
    {System(13), "clHighlight"},
    {System(14), "clHighlightText"},
    {System(15), "clBtnFace"},
    {System(16), "clBtnShadow"},
    {System(17), "clGrayText"},
    {System(18), "clBtnText"},
    {System(19), "clInactiveCaptionText"},
    {System(20), "clBtnHighlight"},
    {System(21), "cl3DDkShadow"},
    {System(22), "cl3DLight"},
    {System(23), "clInfoText"},
    {System(24), "clInfoBk"},
    {System(26), "clHotLight"},
    {System(27), "clGradientActiveCaption"},
    {System(28), "clGradientInactiveCaption"},
    {System(29), "clMenuHighlight"},
    {System(30), "clMenuBar"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
}};

}  // namespace

std::span<const TColorName> ColorNames() { return kColorNames; }

bool IdentToColor(std::string_view name, platform::Color& color) {
  for (const TColorName& entry : kColorNames) {
    // SameText lets "CLRED" and "clRed" find the same entry.
    if (SameText(entry.Name, name)) {
      color = entry.Value;
      return true;
    }
  }
  return false;
}

bool ColorToIdent(platform::Color color, std::string& name) {
  for (const TColorName& entry : kColorNames) {
    if (entry.Value == color) {
      name = entry.Name;
      return true;
    }
  }
  return false;
}

platform::Color StringToColor(std::string_view text) {
  platform::Color color = 0;
  // The name is tried first, so a name such as "clRed" never reaches StrToInt; text that is
  // neither a name nor an integer raises from StrToInt.
  if (IdentToColor(text, color)) return color;
  return static_cast<platform::Color>(StrToInt(text));
}

std::string ColorToString(platform::Color color) {
  std::string name;
  if (ColorToIdent(color, name)) return name;
  char text[10];
  // The buffer holds '$', eight digits and the terminator, 10 bytes in all. An unnamed 0x00563412
  // gives "$00563412".
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
  return text;
}

}  // namespace ostrel
