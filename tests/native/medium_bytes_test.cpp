// Fetched blocks turned into bytes: each conversion of a plain block, bounded by
// the block, and the format each accepted format takes.
#include "hexeditor_ex/medium_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel {
namespace {

using Bytes = std::vector<uint8_t>;
using M = TMediumConversion;

// Runs BlockToBytes into a fresh memory stream and copies out everything written, so a conversion
// that writes nothing yields an empty vector.
Bytes Convert(M conversion, const Bytes& block) {
  TMemoryStream out;
  BlockToBytes(conversion, block.data(), block.size(), out);
  return Bytes(out.Memory(), out.Memory() + out.Size());
}

// Builds a 12-byte header (four signature bytes, the version low byte, three fixed bytes, then
// `count` little-endian, e.g. 3 gives 03 00 00 00) followed by `payload`, whose length need not
// match `count`.
Bytes EditorBlock(uint32_t count, const Bytes& payload, uint8_t versionLow = 1) {
  Bytes b = {0x4D, 0x50, 0x54, 0x48, versionLow, 0, 1, 0, static_cast<uint8_t>(count),
             static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count >> 16),
             static_cast<uint8_t>(count >> 24)};
  // The payload is kept independent of the header's count so cases can claim more or fewer bytes
  // than follow.
  for (uint8_t byte : payload) b.push_back(byte);
  return b;
}

// The expected outputs show each bound: an editor block yields exactly `count` payload bytes, or
// nothing when the count exceeds the payload, the version or signature differs, or the header is
// short; text stops at the first zero byte; wide text stops at the first zero 16-bit unit and
// drops an odd trailing byte; a locale keeps at most two bytes.
TEST(MediumBytes, EachBlockConversionStaysInsideItsBlock) {
  struct Case {
    const char* name;
    M conversion;
    Bytes block;
    Bytes expected;
  } cases[] = {
      {"editor block", M::mcEditor, EditorBlock(3, {0x41, 0, 0x42}), {0x41, 0, 0x42}},
      {"editor block, rounded-up block", M::mcEditor, EditorBlock(2, {7, 8, 0, 0}), {7, 8}},
      {"editor block, empty", M::mcEditor, EditorBlock(0, {}), {}},
      {"editor block, count past the block", M::mcEditor, EditorBlock(4, {1, 2, 3}), {}},
      {"editor block, count of 2^32 - 1", M::mcEditor, EditorBlock(0xFFFFFFFF, {1}), {}},
      {"editor block, other version", M::mcEditor, EditorBlock(1, {1}, 2), {}},
      {"editor block, other signature", M::mcEditor, {0x4D, 0x50, 0x54, 0x49, 1, 0, 1, 0, 1, 0, 0, 0, 5}, {}},
      {"editor block, short header", M::mcEditor, {0x4D, 0x50, 0x54, 0x48, 1, 0, 1, 0}, {}},
      {"text", M::mcText, {'a', 'b', 0, 'c'}, {'a', 'b'}},
      {"text without terminator", M::mcText, {'a', 'b', 'c'}, {'a', 'b', 'c'}},
      {"text, empty", M::mcText, {0, 'x'}, {}},
      {"wide text", M::mcWideText, {'a', 0, 0x10, 0x04, 0, 0, 'z', 0}, {'a', 0, 0x10, 0x04}},
      {"wide text, a zero byte inside a unit", M::mcWideText, {0, 1, 'a', 0, 0, 0}, {0, 1, 'a', 0}},
      {"wide text without terminator, odd size", M::mcWideText, {'a', 0, 'b'}, {'a', 0}},
      {"device-independent bitmap", M::mcDib, {1, 2}, {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
      {"locale", M::mcLocale, {0x09, 0x04, 0, 0}, {0x09, 0x04}},
      {"locale of one byte", M::mcLocale, {0x09}, {0x09}},
      {"locale, empty", M::mcLocale, {}, {}},
      {"whole block", M::mcWhole, {0, 1, 0, 2}, {0, 1, 0, 2}},
      {"bitmap: the system's part", M::mcBitmap, {1, 2, 3}, {}},
  };
  // The case name labels any failing comparison.
  for (const Case& c : cases) EXPECT_EQ(Convert(c.conversion, c.block), c.expected) << c.name;
}

// The 404 bytes are a 4-byte header, 00 03 and then the entry count 100 = 0x64 as a little-endian
// 16-bit value, followed by 4 bytes per entry (100 × 4 = 400) copied unchanged.
TEST(MediumBytes, APaletteOf100EntriesGives404BytesBeginning00_03_64_00) {
  Bytes entries(400);
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<uint8_t>(i);
  TMemoryStream out;
  PaletteToBytes(entries.data(), 100, out);
  ASSERT_EQ(out.Size(), 404);
  EXPECT_EQ(Bytes(out.Memory(), out.Memory() + 4), (Bytes{0x00, 0x03, 0x64, 0x00}));
  EXPECT_EQ(Bytes(out.Memory() + 4, out.Memory() + 404), entries);
  TMemoryStream none;
  // A count of zero writes nothing, not even the header.
  PaletteToBytes(nullptr, 0, none);
  EXPECT_EQ(none.Size(), 0);
}

// Maps each accepted clipboard format, including the editor's own editor and RTF formats, to the
// conversion BlockToBytes applies to its block.
TEST(MediumBytes, EachAcceptedFormatHasItsConversion) {
  const THexClipFormats& own = ClipFormats();
  const std::pair<TClipFormat, M> cases[] = {
      {own.CF_EDITOR, M::mcEditor},        {cfHDrop, M::mcWhole},  // file lists never get here
      {cfText, M::mcText},                 {own.CF_RTF, M::mcText},
      {cfUnicodeText, M::mcWideText},      {cfBitmap, M::mcBitmap},
      {cfPalette, M::mcPalette},           {cfMetafilePict, M::mcMetafile},
      {cfTiff, M::mcWhole},                {cfOemText, M::mcText},
      {cfDib, M::mcDib},                   {cfRiff, M::mcWhole},
      {cfWave, M::mcWhole},                {cfEnhMetafile, M::mcEnhMetafile},
      {cfLocale, M::mcLocale},
  };
  // Streaming the format into the message identifies which mapping disagreed.
  for (const auto& [format, conversion] : cases) {
    EXPECT_EQ(ConversionFor(format), conversion) << format;
  }
}

}  // namespace
}  // namespace ostrel
