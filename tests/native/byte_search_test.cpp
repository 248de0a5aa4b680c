// The matcher and the two pattern forms: tables of data, pattern, start and
// direction with where the search must land.
#include "hexeditor_ex/byte_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ostrel::testing {
namespace {

// Turns a wildcard-free hex string into bytes by taking the single member of each parsed set;
// every caller in this file passes only plain hex pairs.
std::vector<uint8_t> Bytes(std::string_view hex) {
  std::vector<uint8_t> bytes;
  TPatternParse parse = ParseHexPattern(hex);
  for (const TByteSet& set : parse.Pattern) bytes.push_back(set.Members().front());
  return bytes;
}

// One search: expected is the match's start, or -1 when none is found, and wrapped says the search
// had to continue from the other end of the data.
struct SearchCase {
  const char* name;
  std::vector<uint8_t> data;
  const char* pattern;  // hex form
  size_t start;
  TSearchDirection direction;
  size_t chunk;
  int64_t expected;
  bool wrapped;
};

std::vector<uint8_t> Filled(size_t size, uint8_t value) { return std::vector<uint8_t>(size, value); }

// Mostly 0x11, with `hex` placed at `at`.
std::vector<uint8_t> With(size_t size, size_t at, std::string_view hex) {
  // The bytes must fit, so at plus the number of hex pairs may not exceed size.
  std::vector<uint8_t> data = Filled(size, 0x11);
  std::vector<uint8_t> put = Bytes(hex);
  std::copy(put.begin(), put.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
  return data;
}

constexpr auto kDown = TSearchDirection::Down;
constexpr auto kUp = TSearchDirection::Up;

// Down searches include the start and wrap to offset 0. Up searches look only before the start and
// wrap to the end, so a match sitting on the start of an up search is found only after wrapping.
// In the overlap rows, eight 0xAA bytes hold the three-byte pattern at starts 0 to 5, so a down
// search from 6 wraps to 0. A wildcard still needs a byte: 4D 5A at 98 leaves none for the third.
const SearchCase kSearchCases[] = {
    {"plain bytes", With(100, 37, "4D 5A 90"), "4D5A90", 0, kDown, kSearchChunk, 37, false},
    {"plain bytes, up", With(100, 37, "4D 5A 90"), "4D5A90", 100, kUp, kSearchChunk, 37, false},
    {"one byte", With(100, 99, "AB"), "AB", 0, kDown, kSearchChunk, 99, false},
    {"wildcard at the start", With(100, 50, "22 4D 5A"), "?? 4D 5A", 0, kDown, kSearchChunk, 50, false},
    {"wildcard in the middle", With(100, 60, "4D 77 5A"), "4D ?? 5A", 0, kDown, kSearchChunk, 60, false},
    {"wildcard at the end", With(100, 97, "4D 5A 00"), "4D 5A ??", 0, kDown, kSearchChunk, 97, false},
    {"wildcard at the end reaches no further than the data", With(100, 98, "4D 5A"), "4D 5A ??", 0,
     kDown, kSearchChunk, -1, false},
    {"only wildcards match at the start", With(10, 0, "00"), "?? ??", 3, kDown, kSearchChunk, 3, false},
    {"only wildcards, up", With(10, 0, "00"), "?? ??", 5, kUp, kSearchChunk, 4, false},
    {"across the end of a chunk", With(200, 62, "01 02 03 04"), "01020304", 0, kDown, 64, 62, false},
    {"across the end of a chunk, up", With(200, 62, "01 02 03 04"), "01020304", 200, kUp, 64, 62, false},
    {"in a later chunk", With(1000, 900, "01 02"), "0102", 0, kDown, 64, 900, false},
    {"overlapping: the next from just after", Filled(8, 0xAA), "AA AA AA", 1, kDown, kSearchChunk, 1, false},
    {"overlapping: the last one", Filled(8, 0xAA), "AA AA AA", 5, kDown, kSearchChunk, 5, false},
    {"overlapping: past the last wraps", Filled(8, 0xAA), "AA AA AA", 6, kDown, kSearchChunk, 0, true},
    {"overlapping, up", Filled(8, 0xAA), "AA AA AA", 4, kUp, kSearchChunk, 3, false},
    {"pattern longer than the data", Bytes("01 02"), "01 02 03", 0, kDown, kSearchChunk, -1, false},
    {"pattern as long as the data", Bytes("01 02 03"), "01 02 03", 0, kDown, kSearchChunk, 0, false},
    {"empty data", {}, "00", 0, kDown, kSearchChunk, -1, false},
    {"empty data, up", {}, "00", 0, kUp, kSearchChunk, -1, false},
    {"not there", With(300, 0, "01"), "01 02", 0, kDown, 32, -1, false},
    {"down wraps to the start", With(100, 10, "CC DD"), "CCDD", 50, kDown, kSearchChunk, 10, true},
    {"down from the match itself finds it", With(100, 10, "CC DD"), "CCDD", 10, kDown, kSearchChunk, 10, false},
    {"up wraps to the end", With(100, 80, "CC DD"), "CCDD", 50, kUp, kSearchChunk, 80, true},
    {"up skips a match at the start", With(100, 50, "CC DD"), "CCDD", 50, kUp, kSearchChunk, 50, true},
    {"the nearest after the start", With(100, 10, "CC DD 11 11 CC DD"), "CCDD", 11, kDown, kSearchChunk, 14, false},
    {"the nearest before the start", With(100, 10, "CC DD 11 11 CC DD"), "CCDD", 14, kUp, kSearchChunk, 10, false},
    {"a start past the end wraps at once", With(100, 10, "CC DD"), "CCDD", 500, kDown, kSearchChunk, 10, true},
    {"a run of one byte before the match", With(100, 40, "00 00 00 00 00 00 01"), "00 00 00 01", 0,
     kDown, kSearchChunk, 43, false},
};

class SearchTable : public ::testing::TestWithParam<SearchCase> {};

// The pattern must parse cleanly. The search runs with no stop callback and the case's chunk size,
// and Found is expected exactly when the position is not -1.
TEST_P(SearchTable, LandsWhereExpected) {
  const SearchCase& c = GetParam();
  TPatternParse parse = ParseHexPattern(c.pattern);
  ASSERT_EQ(parse.Error, TPatternError::None);
  TByteMatcher matcher(parse.Pattern);
  TSearchOutcome outcome = SearchBytes(matcher, c.data.data(), c.data.size(), c.start, c.direction,
                                       nullptr, c.chunk);
  EXPECT_EQ(outcome.Position, c.expected);
  EXPECT_EQ(outcome.Status, c.expected >= 0 ? TSearchStatus::Found : TSearchStatus::NotFound);
  EXPECT_EQ(outcome.Wrapped, c.wrapped);
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore: plain bytes, up turns into plain_bytes__up.
INSTANTIATE_TEST_SUITE_P(Matcher, SearchTable, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Every way of finding must agree with the plain definition, on data full of
// near misses and patterns with and without wildcards, at every start, both ways.
TEST(Matcher, AgreesWithTheDefinitionEverywhere) {
  // A fixed seed makes the 700 bytes the same on every run.
  std::mt19937 random(17);
  std::vector<uint8_t> data(700);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random() % 3);  // few values: many partial matches
  const char* patterns[] = {"00 01 02", "?? 01 ?? 02", "02 ?? ?? ?? 00", "01", "00 00 00 00",
                            "02 02 ??", "?? ?? 01"};
  for (const char* text : patterns) {
    TPatternParse parse = ParseHexPattern(text);
    // Places chosen by the usual commonness of bytes, and by counting the data.
    const TByteMatcher matchers[] = {TByteMatcher(parse.Pattern),
                                     TByteMatcher(parse.Pattern, data.data(), data.size())};
    const size_t m = parse.Pattern.size();
    auto matchesAt = [&](size_t p) {
      for (size_t i = 0; i < m; ++i)
        if (!parse.Pattern[i].Has(data[p + i])) return false;
      return true;
    };
    // Starts go 0, 7, ..., 700. Since 700 is a multiple of 7, the very end of the data is tried
    // too, where no match can follow.
    for (size_t from = 0; from <= data.size(); from += 7) {
      // first is the earliest match at or after from, and last the latest match starting before
      // from; each must fit wholly in the data, and -1 means none.
      int64_t first = -1, last = -1;
      for (size_t p = from; p + m <= data.size(); ++p)
        if (matchesAt(p)) { first = static_cast<int64_t>(p); break; }
      for (size_t p = 0; p < from && p + m <= data.size(); ++p)
        if (matchesAt(p)) last = static_cast<int64_t>(p);
      for (const TByteMatcher& matcher : matchers) {
        // FindFirst gets the range from to size and FindLast the range 0 to from, and each must
        // agree with the brute-force loop above for that side.
        EXPECT_EQ(matcher.FindFirst(data.data(), data.size(), from, data.size()), first) << text << " from " << from;
        EXPECT_EQ(matcher.FindLast(data.data(), data.size(), 0, from), last) << text << " before " << from;
      }
    }
  }
}

// With chunks of 100 bytes, the match at 900 lies in the tenth piece.
TEST(Matcher, StopsBetweenChunksWhenAsked) {
  std::vector<uint8_t> data = With(1000, 900, "01 02");
  TByteMatcher matcher(ParseHexPattern("0102").Pattern);
  int asked = 0;
  // The callback answers yes, yes, then no, so its third call stops the search before the match is
  // reached.
  TSearchOutcome outcome = SearchBytes(matcher, data.data(), data.size(), 0, kDown,
                                       [&] { return ++asked < 3; }, 100);
  EXPECT_EQ(outcome.Status, TSearchStatus::Stopped);
  EXPECT_EQ(asked, 3);  // never before the first piece
  asked = 0;
  // Always continuing, the callback is asked once before each of pieces two to ten, nine times in
  // all, and the match at 900 is found.
  outcome = SearchBytes(matcher, data.data(), data.size(), 0, kDown, [&] { return ++asked, true; }, 100);
  EXPECT_EQ(outcome.Position, 900);
  EXPECT_EQ(asked, 9);
}

// One parse: the error expected, the text it should name as offending, and the number of byte sets
// produced.
struct HexCase {
  const char* text;
  TPatternError error;
  const char* offending;
  size_t length;
};

// Pairs of hex digits in either case, with or without spaces and tabs between them, are accepted.
// A pair may not be split by a space. A lone ? or a ? beside a digit counts as an odd digit. The
// first character that is not a hex digit is reported, and a two-byte sequence is reported as a
// whole.
const HexCase kHexCases[] = {
    {"4D5A", TPatternError::None, "", 2},
    {"4d 5a ?? ?? 00", TPatternError::None, "", 5},
    {"\t4D\t5A  ", TPatternError::None, "", 2},
    {"??", TPatternError::None, "", 1},
    {"", TPatternError::Empty, "", 0},
    {"   ", TPatternError::Empty, "", 0},
    {"4D5", TPatternError::OddDigit, "", 0},
    {"4 D", TPatternError::OddDigit, "", 0},
    {"?", TPatternError::OddDigit, "", 0},
    {"4?", TPatternError::OddDigit, "", 0},
    {"?4", TPatternError::OddDigit, "", 0},
    {"4G", TPatternError::NotHex, "G", 0},
    {"4D x", TPatternError::NotHex, "x", 0},
    {"4D,5A", TPatternError::NotHex, ",", 0},
    {"4D \xD0\xAF", TPatternError::NotHex, "\xD0\xAF", 0},
};

TEST(HexPattern, ReadsPairsAndRefusesTheRest) {
  for (const HexCase& c : kHexCases) {
    TPatternParse parse = ParseHexPattern(c.text);
    EXPECT_EQ(parse.Error, c.error) << c.text;
    EXPECT_EQ(parse.Offending, c.offending) << c.text;
    EXPECT_EQ(parse.Pattern.size(), c.length) << c.text;
  }
  TPatternParse parse = ParseHexPattern("4d ??");
  EXPECT_EQ(parse.Pattern[0], TByteSet::Only(0x4D));
  EXPECT_EQ(parse.Pattern[1], TByteSet::Any());
  // Exactly kMaxPatternLength bytes of hex are accepted; one more pair gives TooLong.
  EXPECT_EQ(ParseHexPattern(std::string(kMaxPatternLength * 2, 'A')).Error, TPatternError::None);
  EXPECT_EQ(ParseHexPattern(std::string(kMaxPatternLength * 2 + 2, 'A')).Error, TPatternError::TooLong);
}

// Code page 1252's upper case, enough for the tests: Latin letters and the
// accented ones.
struct Tables {
  uint8_t shown[256];
  uint8_t upper[256];
  // shown maps bytes under 0x20 to a dot, as the character pane displays them. upper subtracts 32
  // from a to z and from bytes 0xE0 and above except 0xF7 and 0xFF, and leaves every other byte as
  // it is.
  Tables() {
    for (int c = 0; c < 256; ++c) {
      shown[c] = c < 0x20 ? '.' : static_cast<uint8_t>(c);
      upper[c] = static_cast<uint8_t>((c >= 'a' && c <= 'z') || (c >= 0xE0 && c != 0xF7 && c != 0xFF) ? c - 32 : c);
    }
  }
};

TEST(TextPattern, MatchesWhatThePaneShowsWithAndWithoutCase) {
  Tables t;
  // Offsets: Hello at 3, hELLO at 9, the accented word at 15, and the two control bytes at 19 and
  // 20.
  const std::string data = "xx Hello hELLO \xC9t\xE9 \x01\x02";
  auto find = [&](std::string_view text, bool matchCase, size_t from) {
    // The pattern is built from the text through the shown and upper tables, so matching compares
    // bytes as the pane displays them.
    TByteMatcher matcher(TextPattern(text, matchCase, t.shown, t.upper).Pattern);
    return matcher.FindFirst(reinterpret_cast<const uint8_t*>(data.data()), data.size(), from, data.size());
  };
  EXPECT_EQ(find("Hello", true, 0), 3);
  EXPECT_EQ(find("hELLO", true, 0), 9);
  EXPECT_EQ(find("hello", true, 0), -1);
  EXPECT_EQ(find("hello", false, 0), 3);
  // Without case, a start of 4 passes the match at 3 and finds the next one at 9.
  EXPECT_EQ(find("hello", false, 4), 9);
  EXPECT_EQ(find("\xE9t\xC9", false, 0), 15);  // accented letters fold too
  EXPECT_EQ(find("\xE9t\xC9", true, 0), -1);
  EXPECT_EQ(find("..", true, 0), 19);  // control bytes are shown as the mask
  EXPECT_EQ(TextPattern("", false, t.shown, t.upper).Error, TPatternError::Empty);
}

}  // namespace
}  // namespace ostrel::testing
