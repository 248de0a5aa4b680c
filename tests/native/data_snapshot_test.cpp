// The snapshot of copied bytes and the four layouts it renders, byte for byte.
#include "hexeditor_ex/data_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Three bytes with a zero in the middle: text stops at the zero, while the editor block and the
// file contents keep all three bytes.
const uint8_t kAZeroB[] = {0x41, 0x00, 0x42};

// Allocates exactly LayoutSize bytes, zero-filled, for Render to write into; a format of size 0
// yields an empty vector.
Bytes Rendered(const THexDataSnapshot& snapshot, TClipFormat format, uint64_t time = 0) {
  Bytes block(static_cast<size_t>(snapshot.LayoutSize(format)), 0);
  snapshot.Render(format, block.data(), time);
  return block;
}

// The editor block and the file contents ignore the hex and swap settings; only the text changes.
TEST(DataSnapshot, RendersTheEditorBlockTextAndFileContentsOf41_00_42) {
  const THexClipFormats& own = ClipFormats();
  struct Case {
    bool asHex, swap;
    std::string text;
  } cases[] = {{false, false, std::string("A\0", 2)},
               {false, true, std::string("A\0", 2)},
               {true, false, std::string("410042\0", 7)},
               {true, true, std::string("140024\0", 7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asHex) + std::to_string(c.swap));
    THexDataSnapshot snapshot(kAZeroB, 3, "x.dat", c.asHex, c.swap);
    EXPECT_EQ(Rendered(snapshot, own.CF_EDITOR),
              (Bytes{0x4D, 0x50, 0x54, 0x48, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x41,
                     0x00, 0x42}));
    EXPECT_EQ(Rendered(snapshot, cfText), Bytes(c.text.begin(), c.text.end()));
    EXPECT_EQ(Rendered(snapshot, own.CF_FILECONTENTS), Bytes(kAZeroB, kAZeroB + 3));
  }
}

// Without a zero, all bytes are copied and a terminator is added; a leading zero leaves only the
// terminator.
TEST(DataSnapshot, TextWithoutAZeroByteTakesAllBytes) {
  const uint8_t hello[] = {'H', 'e', 'y'};
  THexDataSnapshot snapshot(hello, 3, "", false, false);
  EXPECT_EQ(Rendered(snapshot, cfText), (Bytes{'H', 'e', 'y', 0}));
  const uint8_t zeroFirst[] = {0, 'a'};
  EXPECT_EQ(Rendered(THexDataSnapshot(zeroFirst, 2, "", false, false), cfText), Bytes{0});
}

TEST(DataSnapshot, TheGroupDescriptorDescribesOneVirtualFile) {
  THexDataSnapshot snapshot(kAZeroB, 3, "C:\\dir\\data.dat", false, false);
  Bytes block = Rendered(snapshot, ClipFormats().CF_FILEGROUPDESCRIPTOR, 0x0123456789ABCDEFull);
  // 336 bytes are a 4-byte item count plus one 332-byte ANSI file descriptor.
  ASSERT_EQ(block.size(), 336u);
  Bytes expected(336, 0);
  expected[0] = 1;                                 // one file
  expected[4] = 0x60;                              // write time and size given
  const uint8_t time[] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
  // The 64-bit time lies little-endian at offset 60; the low size word sits at 72 and the high
  // word at 68 stays zero. The dump name starts at 76.
  std::copy(time, time + 8, expected.begin() + 60);
  expected[72] = 3;                                // size, low half
  const std::string name = "Dump of data.bin";
  std::copy(name.begin(), name.end(), expected.begin() + 76);
  EXPECT_EQ(block, expected);
}

// The base name follows the last backslash, slash or drive colon, and its last extension becomes
// .bin; dots in folder names are ignored.
TEST(DataSnapshot, TheDumpIsNamedAfterTheSourceFileWithoutItsExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\dir\\data.dat", "Dump of data.bin"},
      {"C:\\dir\\x.dat", "Dump of x.bin"},
      {"", "Dump of .bin"},
      {"Untitled", "Dump of Untitled.bin"},
      {"C:archive.tar.gz", "Dump of archive.tar.bin"},
      {"/home/a/b.c/file", "Dump of file.bin"},
      {"C:\\dir.d\\noext", "Dump of noext.bin"},
  };
  for (const auto& [source, dump] : cases) EXPECT_EQ(DumpNameOf(source), dump) << source;
  // A short string holds at most 255 characters.
  std::string longName = DumpNameOf(std::string(300, 'n') + ".bin");
  EXPECT_EQ(longName.size(), 255u);
  EXPECT_EQ(longName.substr(0, 9), "Dump of n");
}

TEST(DataSnapshot, HoldsACopyTakenAtConstruction) {
  uint8_t bytes[] = {1, 2, 3};
  THexDataSnapshot snapshot(bytes, 3, "a.bin", false, false);
  bytes[0] = 9;
  EXPECT_EQ(Rendered(snapshot, ClipFormats().CF_FILECONTENTS), (Bytes{1, 2, 3}));
  // A null source gives an empty snapshot, with size 0 and no dump name, despite the count of 3.
  THexDataSnapshot none(nullptr, 3, "a.bin", false, false);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(none.DumpName(), "");
}

// Renders is static and true only for these four formats; for any other, LayoutSize is 0, so
// Rendered returns nothing.
TEST(DataSnapshot, RendersOnlyItsFourFormats) {
  const THexClipFormats& own = ClipFormats();
  THexDataSnapshot snapshot(kAZeroB, 3, "a", false, false);
  for (TClipFormat format : {own.CF_EDITOR, TClipFormat{cfText}, own.CF_FILEGROUPDESCRIPTOR,
                             own.CF_FILECONTENTS}) {
    EXPECT_TRUE(THexDataSnapshot::Renders(format)) << format;
  }
  for (TClipFormat format : {TClipFormat{cfBitmap}, TClipFormat{cfUnicodeText},
                             TClipFormat{cfOemText}, own.CF_RTF, own.CF_PERFORMEDDROPEFFECT}) {
    EXPECT_FALSE(THexDataSnapshot::Renders(format)) << format;
    EXPECT_EQ(snapshot.LayoutSize(format), 0) << format;
  }
}

}  // namespace
}  // namespace ostrel
