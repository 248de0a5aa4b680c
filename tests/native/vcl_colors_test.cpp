// The colour text: the 52 names both ways, Latin-only case folding, integer forms
// and the written "$" form.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vcl/colors.h"
#include "vcl/exceptions.h"
#include "vcl/same_text.h"

namespace ostrel {
namespace {

TEST(ColorNames, FiftyTwoNamesWithDistinctValuesReadBackToThemselves) {
  ASSERT_EQ(ColorNames().size(), 52u);
  std::set<platform::Color> values;
  for (const TColorName& entry : ColorNames()) {
    SCOPED_TRACE(std::string(entry.Name));
    EXPECT_TRUE(values.insert(entry.Value).second) << "value shared";
    EXPECT_EQ(StringToColor(entry.Name), entry.Value);
    EXPECT_EQ(ColorToString(entry.Value), entry.Name);
  }
}

TEST(ColorNames, ValuesAreTheLibrarys) {
  const TColorName samples[] = {
      {0x00000000, "clBlack"},      {0x000000FF, "clRed"},          {0x00C0DCC0, "clMoneyGreen"},
      {0x00F0CAA6, "clSkyBlue"},    {0x00A4A0A0, "clMedGray"},       {0xFF000000, "clScrollBar"},
      {0xFF000015, "cl3DDkShadow"}, {0xFF000018, "clInfoBk"},        {0xFF00001A, "clHotLight"},
      {0xFF00001E, "clMenuBar"},    {0x1FFFFFFF, "clNone"},          {0x20000000, "clDefault"},
  };
  for (const TColorName& s : samples) EXPECT_EQ(StringToColor(s.Name), s.Value) << s.Name;
}

TEST(StringToColor, ReadsNamesInAnyLatinCaseAndIntegerText) {
  const struct {
    const char* Text;
    platform::Color Value;
  } cases[] = {
      {"clred", 0x000000FF},      {"CLRED", 0x000000FF},     {"$000000FF", 0x000000FF},
      {"255", 0x000000FF},        {"0x00563412", 0x00563412}, {"  $FF00000F", 0xFF00000F},
      {"-1", 0xFFFFFFFF},         {"clBtnFACE", 0xFF00000F},
  };
  for (const auto& c : cases) EXPECT_EQ(StringToColor(c.Text), c.Value) << c.Text;
}

TEST(StringToColor, OtherTextRaisesTheIntegerConversionError) {
  // "\xF1" is the Cyrillic es in Windows-1251: it looks like c but is no Latin letter.
  for (const char* text : {"red", "", "clRed ", "\xF1lRed", "$1FFFFFFFF"}) {
    SCOPED_TRACE(text);
    try {
      StringToColor(text);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(ColorToString, ValuesWithoutANameAreDollarAndEightUpperCaseDigits) {
  EXPECT_EQ(ColorToString(0x00563412), "$00563412");
  EXPECT_EQ(ColorToString(0x00ABCDEF), "$00ABCDEF");
  EXPECT_EQ(ColorToString(0xFF000019), "$FF000019");  // system colour 25 has no name
  EXPECT_EQ(ColorToString(0xFFFFFFFF), "$FFFFFFFF");
}

TEST(SameText, FoldsOnlyLatinLetters) {
  EXPECT_TRUE(SameText("Rectangle1", "rECTANGLE1"));
  EXPECT_FALSE(SameText("\xCF\xF0\xFF\xEC", "\xEF\xF0\xFF\xEC"));  // Прям / прям
  EXPECT_FALSE(SameText("a", "ab"));
  EXPECT_FALSE(SameText("[", "{"));  // 0x5B and 0x7B differ by 32 but are no letters
}

}  // namespace
}  // namespace ostrel
