// Memory streams, the bit set and integer text conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "vcl/bits.h"
#include "vcl/exceptions.h"
#include "vcl/int_text.h"
#include "vcl/streams.h"

namespace ostrel {
namespace {

// Six bytes are written, the stream grows, three bytes are read from position 2, and then the
// stream shrinks under the current position.
TEST(MemoryStream, WritesReadsAndGrowsKeepingBytes) {
  TMemoryStream s;
  const char text[] = "abcdef";
  EXPECT_EQ(s.Write(text, 6), 6);
  EXPECT_EQ(s.Position(), 6);
  // Growing from 6 to 4000 bytes keeps the six written bytes, which the memcmp below checks.
  s.SetSize(4000);  // grow: the first bytes stay
  EXPECT_EQ(std::memcmp(s.Memory(), text, 6), 0);
  s.SetPosition(2);
  char buffer[4] = {};
  EXPECT_EQ(s.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  // After reading three bytes from position 2 the position is 5; size 3 lies below it, so the
  // position is expected to clamp to 3, where Read finds nothing.
  s.SetSize(3);  // shrink below the position: the position moves to the end
  EXPECT_EQ(s.Position(), 3);
  EXPECT_EQ(s.Read(buffer, 3), 0);
  // With size 3, offset -1 from soEnd is position 2, so a request for four bytes gets only the one
  // byte 'c' there.
  s.Seek(-1, soEnd);
  EXPECT_EQ(s.Read(buffer, 4), 1);
  EXPECT_EQ(buffer[0], 'c');
  // The position is at the end, so ReadBuffer cannot get its one byte and is expected to raise
  // EReadError, while Read just returns a short count.
  EXPECT_THROW(s.ReadBuffer(buffer, 1), EReadError);
}

TEST(MemoryStream, PositionBeforeTheStartMovesNothing) {
  TMemoryStream s;
  s.WriteBuffer("abcdef", 6);
  char buffer[4] = {'-', '-', '-', '-'};
  // The last position is -2^40, far beyond 32 bits; each one is kept as set, yet Read and Write
  // move no bytes.
  for (int64_t position : {int64_t{-1}, int64_t{-4}, int64_t{-1} << 40}) {
    SCOPED_TRACE(position);
    s.SetPosition(position);
    EXPECT_EQ(s.Read(buffer, 2), 0);
    EXPECT_EQ(s.Write("zz", 2), 0);
    EXPECT_EQ(s.Position(), position);
  }
  // The buffer keeps its dashes and the memory its six bytes, so no call reached data through a
  // negative position.
  EXPECT_EQ(std::string(buffer, 4), "----");
  EXPECT_EQ(std::memcmp(s.Memory(), "abcdef", 6), 0);
  EXPECT_EQ(s.Size(), 6);
}

// The first SetSize allocates exactly 1000 bytes; growing by one byte then reserves at least an
// eighth of the old capacity more, 1001 + 125 = 1126 here; size zero frees the block, so Memory is
// null.
TEST(MemoryStream, FirstBlockIsSizedExactlyAndGrowingAddsRoom) {
  TMemoryStream s;
  s.SetSize(1000);
  EXPECT_EQ(s.Capacity(), 1000);
  s.SetSize(1001);
  EXPECT_GE(s.Capacity(), 1001 + 1000 / 8);
  s.SetSize(0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_EQ(s.Memory(), nullptr);
}

// One past the largest int32_t is the first size the stream refuses; the error leaves the two
// written bytes and their size in place.
TEST(MemoryStream, SizeBeyondTheLimitRaisesAndChangesNothing) {
  TMemoryStream s;
  s.WriteBuffer("xy", 2);
  try {
    s.SetSize(int64_t{std::numeric_limits<int32_t>::max()} + 1);
    FAIL() << "no exception";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Out of memory while expanding memory stream");
  }
  EXPECT_EQ(s.Size(), 2);
  EXPECT_EQ(std::memcmp(s.Memory(), "xy", 2), 0);
}

// SwapMemory exchanges buffers and sizes: a takes the 5 bytes of "fresh" and b the 3 of "old".
TEST(MemoryStream, SwapMemoryExchangesContent) {
  TMemoryStream a, b;
  a.WriteBuffer("old", 3);
  b.WriteBuffer("fresh", 5);
  a.SwapMemory(b);
  EXPECT_EQ(a.Size(), 5);
  EXPECT_EQ(std::memcmp(a.Memory(), "fresh", 5), 0);
  EXPECT_EQ(b.Size(), 3);
}

// Setting bit 70 grows the set to 71 bits; Truncate(66) keeps indexes 0 to 65, and a larger
// Truncate leaves the size alone.
TEST(Bits, GrowsOnWriteTruncatesAndRegrowsCleared) {
  TBits bits;
  bits.SetBits(70, true);
  EXPECT_EQ(bits.Size(), 71);
  EXPECT_TRUE(bits.Bits(70));
  EXPECT_FALSE(bits.Bits(3));
  bits.SetBits(65, true);
  bits.Truncate(66);  // keeps bit 65, drops 70
  EXPECT_EQ(bits.Size(), 66);
  bits.Truncate(100);  // never grows
  EXPECT_EQ(bits.Size(), 66);
  // Regrowing to 80 brings bit 70 back cleared, so truncation drops the stored bits and not only
  // the size.
  bits.SetSize(80);
  EXPECT_TRUE(bits.Bits(65));
  EXPECT_FALSE(bits.Bits(70));  // a truncated bit comes back cleared
  // Valid indexes run from 0 to Size() - 1; 80 and -1 both lie outside.
  EXPECT_THROW(bits.Bits(80), EBitsError);
  EXPECT_THROW(bits.Bits(-1), EBitsError);
  EXPECT_THROW(bits.SetBits(-1, true), EBitsError);
  // A set one past the largest index would need a size beyond 32 bits.
  EXPECT_THROW(bits.SetBits(std::numeric_limits<int32_t>::max(), true), EBitsError);
  // The failed SetBits calls leave the size at 80, and OpenBit gives 0 because bit 0 is clear.
  EXPECT_EQ(bits.Size(), 80);
  EXPECT_EQ(bits.OpenBit(), 0);
}

// One row of the StrToInt table: the text, whether it should convert, and the value when it does.
struct IntCase {
  const char* text;
  bool ok;
  int32_t value;
};

// The table covers decimal with a sign and leading blanks, the "$", "x" and "0x" hex prefixes in
// either case, hex that wraps negative such as $FFFFFFFF to -1, and rejections for overflow, empty
// text, trailing blanks, tabs, stray letters and bare prefixes.
TEST(StrToInt, FollowsTheRunTimeLibraryRule) {
  const IntCase cases[] = {
      {"0", true, 0},           {"42", true, 42},           {"  -17", true, -17},
      {"+5", true, 5},          {"$FF", true, 255},          {"xff", true, 255},
      {"X10", true, 16},        {"0x1F", true, 31},          {"0X1f", true, 31},
      {"$FFFFFFFF", true, -1},  {"-$10", true, -16},         {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"2147483648", false, 0}, {"$100000000", false, 0},    {"", false, 0},
      {" ", false, 0},          {"-", false, 0},             {"$", false, 0},
      {"12 ", false, 0},        {"1a", false, 0},            {"0x", false, 0},
      {"\t1", false, 0},        {"1.0", false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = 0;
    // TryStrToInt reports failure through its result; StrToInt must agree and on failure raise
    // EConvertError quoting the text.
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(StrToInt(c.text), c.value);
    } else {
      try {
        StrToInt(c.text);
        ADD_FAILURE() << "no exception";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), std::string("'") + c.text + "' is not a valid integer value");
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
