// Character translation: the fixed tables, byte to shown character and typed
// character to byte for every kind, and the DOS kinds going through the system.
#include "hexeditor/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace ostrel {
namespace {

// A code page pair that is easy to recognise: OEM c shows as ANSI c + 1.
class ShiftedCodePages : public platform::SystemServices {
 public:
  // Only the two code page conversions matter to these tests. The other services return fixed
  // values.
  bool KeyHeld(int) const override { return false; }
  bool KeyDownNow(int) const override { return false; }
  platform::Point CursorPos() const override { return {}; }
  // Both conversions wrap in eight bits, so 0xFF converts to 0x00 and back.
  uint8_t OemToAnsi(uint8_t c) const override { return static_cast<uint8_t>(c + 1); }
  uint8_t AnsiToOem(uint8_t c) const override { return static_cast<uint8_t>(c - 1); }
  uint32_t SysColor(int) const override { return 0; }
  // Translation never measures text, so reaching this is an error.
  platform::Canvas& MeasuringCanvas() override { throw std::logic_error("not used"); }
};

// One shared instance is passed to every conversion below.
const ShiftedCodePages kSystem;

// The Macintosh table covers only bytes 0x80 to 0xFF, indexed by b - 0x80. The check that each
// shown value is at least 0x80 keeps the inverse lookup inside its table.
TEST(Translation, MacintoshAndEbcdicTablesHaveExactInverses) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const uint8_t shown = kMacToAnsi[b - 0x80];
    ASSERT_GE(shown, 0x80) << b;
    EXPECT_EQ(kAnsiToMac[shown - 0x80], b) << b;
  }
  for (int b = 0; b <= 0xFF; ++b) EXPECT_EQ(kAnsiToEbcdic[kEbcdicToAnsi[b]], b) << b;
  // Each side a permutation: sorted, they are the whole range.
  uint8_t mac[128], ebcdic[256];
  std::copy(std::begin(kMacToAnsi), std::end(kMacToAnsi), mac);
  std::copy(std::begin(kEbcdicToAnsi), std::end(kEbcdicToAnsi), ebcdic);
  // Sorted copies must equal the full ranges, so no value appears twice and none is missing.
  std::sort(std::begin(mac), std::end(mac));
  std::sort(std::begin(ebcdic), std::end(ebcdic));
  for (int i = 0; i < 128; ++i) EXPECT_EQ(mac[i], 0x80 + i);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ebcdic[i], i);
}

// Any test that fills the custom tables must restore them, or this test depends on the order the
// tests run in.
TEST(Translation, CustomTablesStartAsIdentities) {
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(CustomDisplayTable[i], i);
    EXPECT_EQ(CustomTypingTable[i], i);
  }
}

// The kind 6 lies past tkCustom and gets empty names.
TEST(Translation, Names) {
  struct Case {
    THexTranslationKind kind;
    std::string shortName, longName;
  } const cases[] = {
      {tkAsIs, "WIN", "Windows"},         {tkDos8, "DOS", "Dos 8 Bit"},
      {tkASCII, "ASC", "ASCII 7 Bit"},    {tkMac, "MAC", "Macintosh"},
      {tkBCD, "BCD", "EBCDIC Codepage 38"}, {tkCustom, "Cust", "Custom Translation"},
      {static_cast<THexTranslationKind>(6), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslationShortName(c.kind), c.shortName);
    EXPECT_EQ(TranslationLongName(c.kind), c.longName);
  }
}

const THexTranslationKind kBadKind = static_cast<THexTranslationKind>(200);

// Each case gives a kind, the byte in the data, the mask character and the expected shown
// character.
TEST(Translation, ByteToChar) {
  struct Case {
    THexTranslationKind kind;
    uint8_t byte, mask, shown;
  } const cases[] = {
      {tkAsIs, 0x0A, '.', '.'},
      {tkAsIs, 0x41, '.', 'A'},
      {tkAsIs, 0xE9, '.', 0xE9},
      {tkAsIs, 0x0A, 0, 0x0A},       // masking off
      {tkDos8, 0x41, '.', 0x42},     // through the system's OEM to ANSI
      {tkDos8, 0x1F, '.', 0x20},     // masked after the conversion, not before
      {tkDos8, 0x1E, '.', '.'},
      {tkASCII, 0x41, '.', 0x42},
      {tkASCII, 0xE9, '.', '.'},
      {tkASCII, 0xE9, 0, 0},
      {tkASCII, 0x7F, '*', 0x80},
      {tkMac, 0x8E, '.', 0xE9},
      {tkMac, 0x41, '.', 'A'},
      {tkMac, 0x0A, '#', '#'},
      {tkMac, 0xFF, '.', 0xAF},
      {tkBCD, 0xC1, '.', 'A'},
      {tkBCD, 0xF0, '.', '0'},
      {tkBCD, 0x40, '.', ' '},
      {tkBCD, 0x25, '.', '.'},       // ANSI 0x0A
      {tkBCD, 0x25, 0, 0},
      {tkCustom, 0x0A, '.', '.'},
      {tkCustom, 0x0A, 0, 0},        // control characters come out as 0
      {tkCustom, 0xE9, '.', 0xE9},
      {kBadKind, 0x41, '.', '.'},
  };
  // An unknown kind shows the mask character, as the kBadKind case expects.
  for (const Case& c : cases)
    EXPECT_EQ(ByteToChar(c.kind, c.byte, c.mask, kSystem), c.shown)
        << TranslationShortName(c.kind) << " byte " << int(c.byte) << " mask " << int(c.mask);
}

// Each case gives a kind, the typed character and the expected byte. A typed control character
// gives 0 for every kind.
TEST(Translation, CharToByte) {
  struct Case {
    THexTranslationKind kind;
    uint8_t typed, byte;
  } const cases[] = {
      {tkAsIs, 'A', 'A'},   {tkAsIs, 0xE9, 0xE9}, {tkAsIs, 0x1F, 0},
      {tkDos8, 'B', 'A'},   {tkDos8, 0x20, 0x1F}, {tkDos8, 0x1F, 0},
      {tkASCII, 'B', 'A'},  {tkASCII, 0xE9, 0},   {tkASCII, 0x80, 0}, {tkASCII, 0x1F, 0},
      {tkMac, 0xE9, 0x8E},  {tkMac, 'A', 'A'},    {tkMac, 0x1F, 0},   {tkMac, 0xAF, 0xFF},
      {tkBCD, 'A', 0xC1},   {tkBCD, '0', 0xF0},   {tkBCD, ' ', 0x40},
      {tkBCD, 0x7F, 0},     // its EBCDIC byte is 0x07
      {tkCustom, 'A', 'A'}, {tkCustom, 0x1F, 0},  {kBadKind, 'A', 0},
  };
  // An unknown kind stores 0.
  for (const Case& c : cases)
    EXPECT_EQ(CharToByte(c.kind, c.typed, kSystem), c.byte)
        << TranslationShortName(c.kind) << " char " << int(c.typed);
}

// The DOS kinds with the system's own code pages (437 and 1252 natively).
TEST(Translation, DosKindsUseTheSystemCodePages) {
  platform::SystemServices& system = platform::System();
  EXPECT_EQ(ByteToChar(tkDos8, 0x82, '.', system), 0xE9);  // e acute
  EXPECT_EQ(CharToByte(tkDos8, 0xE9, system), 0x82);
  // The ASCII kind masks the same byte 0x82 that the DOS kind shows, and typing 0xE9 stores
  // nothing.
  EXPECT_EQ(ByteToChar(tkASCII, 0x82, '.', system), '.');
  EXPECT_EQ(CharToByte(tkASCII, 0xE9, system), 0);
  EXPECT_EQ(ByteToChar(tkASCII, 'A', '.', system), 'A');
}

// Restores the shared custom tables after a test that fills them.
class CustomTables : public ::testing::Test {
 protected:
  // The custom tables are shared globals, so each test that fills them gets them back as
  // identities.
  void TearDown() override {
    std::iota(std::begin(CustomDisplayTable), std::end(CustomDisplayTable), 0);
    std::iota(std::begin(CustomTypingTable), std::end(CustomTypingTable), 0);
  }
};

TEST_F(CustomTables, AreUsedInBothDirections) {
  CustomDisplayTable[0x41] = 'Z';
  // Byte 0x42 maps to 0x05, a control character, so it shows as the mask or as 0 when the mask is
  // 0.
  CustomDisplayTable[0x42] = 0x05;
  CustomTypingTable[uint8_t{'Z'}] = 0x41;
  CustomTypingTable[uint8_t{'Y'}] = 0x05;
  EXPECT_EQ(ByteToChar(tkCustom, 0x41, '.', kSystem), 'Z');
  EXPECT_EQ(ByteToChar(tkCustom, 0x42, '.', kSystem), '.');
  EXPECT_EQ(ByteToChar(tkCustom, 0x42, 0, kSystem), 0);
  EXPECT_EQ(CharToByte(tkCustom, 'Z', kSystem), 0x41);
  // 'Y' maps to 0x05, a control byte, so typing it stores 0.
  EXPECT_EQ(CharToByte(tkCustom, 'Y', kSystem), 0);
}

}  // namespace
}  // namespace ostrel
