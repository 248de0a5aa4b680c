// Hex text codec: the documented cases on both forms, and the fast form against
// the byte-at-a-time form on random data and random texts.
#include "hexeditor/hex_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ostrel {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kGuard = 0xA5;

using Encoder = char* (*)(const uint8_t*, char*, size_t, bool);
using Decoder = uint8_t* (*)(const char*, uint8_t*, size_t, bool, size_t&);

struct Codec {
  const char* name;
  Encoder encode;
  Decoder decode;
};

const Codec kCodecs[] = {
    {"fast", &BytesToHexText, static_cast<Decoder>(&HexTextToBytes)},
    {"portable", &portable::BytesToHexText, &portable::HexTextToBytes},
};

// Encodes into a buffer with guard characters behind the 2 * n + 1 it may use.
std::string Encode(const Codec& codec, const Bytes& data, bool swap) {
  std::string out(2 * data.size() + 1 + 8, static_cast<char>(kGuard));
  EXPECT_EQ(codec.encode(data.data(), out.data(), data.size(), swap), out.data());
  EXPECT_EQ(out[2 * data.size()], '\0') << "terminator";
  for (size_t i = 2 * data.size() + 1; i < out.size(); ++i)
    EXPECT_EQ(static_cast<uint8_t>(out[i]), kGuard) << "written past the terminator at " << i;
  out.resize(2 * data.size());
  return out;
}

// Decodes `text`; checks that nothing is written past the bytes reported.
Bytes Decode(const Codec& codec, const std::string& text, bool swap, size_t offset = 0) {
  Bytes out(text.size() / 2 + 8, kGuard);
  size_t written = 12345;
  EXPECT_EQ(codec.decode(text.data() + offset, out.data(), text.size() - offset, swap, written),
            out.data());
  EXPECT_LE(written, (text.size() - offset) / 2);
  for (size_t i = written; i < out.size(); ++i)
    EXPECT_EQ(out[i], kGuard) << "written past the reported count at " << i;
  out.resize(std::min(written, out.size()));
  return out;
}

TEST(HexCodec, EncodesTwoUpperCaseDigitsPerByte) {
  struct Case {
    Bytes data;
    bool swap;
    const char* text;
  } const cases[] = {
      {{0x00, 0x0A, 0xFF}, false, "000AFF"},
      {{0x00, 0x0A, 0xFF}, true, "00A0FF"},
      {{0x1F}, false, "1F"},
      {{0x1F}, true, "F1"},
      {{}, false, ""},
      {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD,
        0xEF, 0xC3},
       false,
       "123456789ABCDEF00123456789ABCDEFC3"},
  };
  for (const Codec& codec : kCodecs)
    for (const Case& c : cases)
      EXPECT_EQ(Encode(codec, c.data, c.swap), c.text) << codec.name << " " << c.text;
}

TEST(HexCodec, DecodesLeniently) {
  struct Case {
    std::string text;
    bool swap;
    Bytes bytes;
  } const cases[] = {
      {"0a1B\r\n", false, {0x0A, 0x1B}},
      {"0A 1B\r\n", false, {0x0A, 0x1B}},
      {"ABC", false, {0xAB}},            // the final unpaired digit is dropped
      {"A-B", false, {0xAB}},            // a pair spans a skipped character
      {"0x1F", false, {0x01}},           // x skipped, F unpaired
      {"G7", false, {}},
      {"21", true, {0x12}},
      {std::string("A\0B", 3), false, {0xAB}},  // the zero character does not end the text
      {"\xC1" "a\xFF" "f:gG", false, {0xAF}},  // bytes above 127 and letters past F are skipped
      {"", false, {}},
      // a run of digits long enough for the vector path, broken by a separator
      {"00112233445566778899AABBCCDDEEFF 0123456789abcdef0123456789ABCDEF",
       false,
       {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
        0xFF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
        0xCD, 0xEF}},
      {"0123456789abcdef0123456789ABCDEF",
       true,
       {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC,
        0xFE}},
  };
  for (const Codec& codec : kCodecs)
    for (const Case& c : cases)
      EXPECT_EQ(Decode(codec, c.text, c.swap), c.bytes) << codec.name << " \"" << c.text << '"';
}

TEST(HexCodec, DecodingTheEncodedTextGivesTheDataBack) {
  std::mt19937 rng(7);
  for (bool swap : {false, true}) {
    Bytes data(1000);
    for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
    for (const Codec& codec : kCodecs)
      EXPECT_EQ(Decode(codec, Encode(codec, data, swap), swap), data) << codec.name;
  }
}

// Lengths around the 16- and 32-wide blocks, plus a few longer ones.
std::vector<size_t> InterestingLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 70; ++n) lengths.push_back(n);
  for (size_t n : {95, 96, 97, 127, 128, 129, 1000, 4099}) lengths.push_back(n);
  return lengths;
}

TEST(HexCodec, FastEncoderMatchesPortableOnRandomData) {
  std::mt19937 rng(11);
  const Codec& fast = kCodecs[0];
  const Codec& slow = kCodecs[1];
  for (size_t n : InterestingLengths()) {
    for (size_t offset : {0, 1, 3}) {  // unaligned starts
      Bytes data(n + offset);
      for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
      const Bytes tail(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
      for (bool swap : {false, true})
        ASSERT_EQ(Encode(fast, tail, swap), Encode(slow, tail, swap))
            << "length " << n << " offset " << offset << " swap " << swap;
    }
  }
}

// Whole-file sizes take another store path, which depends on where the text
// starts; every start within a vector's width must give the same text.
TEST(HexCodec, FastEncoderMatchesPortableOnLargeBuffersAtAnyAlignment) {
  std::mt19937 rng(17);
  Bytes data((size_t{1} << 20) + 37);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
  std::string expected(2 * data.size() + 1, '\0');
  for (bool swap : {false, true}) {
    portable::BytesToHexText(data.data(), expected.data(), data.size(), swap);
    for (size_t offset = 0; offset < 16; ++offset) {
      std::string text(offset + expected.size() + 1, static_cast<char>(kGuard));
      BytesToHexText(data.data(), text.data() + offset, data.size(), swap);
      ASSERT_EQ(text.substr(offset, expected.size()), expected)
          << "offset " << offset << " swap " << swap;
      ASSERT_EQ(static_cast<uint8_t>(text.back()), kGuard) << "offset " << offset;
    }
  }
}

// A random text with the given share of digits among all 256 byte values.
std::string RandomText(std::mt19937& rng, size_t length, double digitShare) {
  static const char kDigits[] = "0123456789abcdefABCDEF";
  std::bernoulli_distribution isDigit(digitShare);
  std::string text(length, '\0');
  for (char& c : text)
    c = isDigit(rng) ? kDigits[rng() % 22] : static_cast<char>(rng() % 256);
  return text;
}

TEST(HexCodec, FastDecoderMatchesPortableOnRandomTexts) {
  std::mt19937 rng(13);
  const Codec& fast = kCodecs[0];
  const Codec& slow = kCodecs[1];
  for (double share : {1.0, 0.995, 0.9, 0.5, 0.1}) {
    for (size_t n : InterestingLengths()) {
      for (size_t offset : {0, 1, 2}) {
        const std::string text = RandomText(rng, n + offset, share);
        for (bool swap : {false, true})
          ASSERT_EQ(Decode(fast, text, swap, offset), Decode(slow, text, swap, offset))
              << "share " << share << " length " << n << " offset " << offset << " swap " << swap;
      }
    }
  }
}

// A text decoded a piece at a time, with the pending digit carried across the
// cuts, gives the bytes of the whole text decoded at once.
TEST(HexCodec, DecodingInPiecesMatchesDecodingAtOnce) {
  std::mt19937 rng(19);
  for (double share : {1.0, 0.9, 0.5}) {
    for (int round = 0; round < 40; ++round) {
      const std::string text = RandomText(rng, 1 + rng() % 3000, share);
      for (bool swap : {false, true}) {
        Bytes pieces(text.size() / 2 + 1);
        size_t total = 0;
        int pending = -1;
        for (size_t at = 0; at < text.size();) {
          // Cuts anywhere: inside a pair, between pairs, on separators, and
          // pieces of a single character or none.
          const size_t length = std::min<size_t>(text.size() - at, rng() % 70);
          size_t written = 0;
          HexTextToBytes(text.data() + at, pieces.data() + total, length, swap, pending, written);
          total += written;
          at += length;
        }
        pieces.resize(total);
        ASSERT_EQ(pieces, Decode(kCodecs[1], text, swap)) << "share " << share << " swap " << swap;
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
