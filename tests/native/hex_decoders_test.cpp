// Every hex text decoder this processor runs against the byte-at-a-time
// reference: the same bytes, the same count and the same digit left unpaired,
// into a separate buffer and in place, without writing past the bytes it
// reports. The texts put separators, foreign characters and odd digits where
// the vector decoders change step: at every position of a vector, across the
// pieces the text is gathered in, and across the cache lines of streamed output.
#include "hexeditor/hex_decoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "hexeditor/hex_codec.h"
#include "hexeditor/hex_decode_passes.h"

namespace ostrel {
namespace {

using detail::HexDecoder;
using detail::kHexDecodeChunk;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kGuard = 0xA5;

struct Decoded {
  Bytes bytes;
  int pending;
  bool operator==(const Decoded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Decoded& d) {
  return out << d.bytes.size() << " bytes, pending " << d.pending;
}

Decoded Reference(const std::string& text, bool swap, int pending) {
  Bytes bytes(text.size() / 2 + 1);
  size_t written = 0;
  portable::HexTextToBytes(text.data(), bytes.data(), text.size(), swap, pending, written);
  bytes.resize(written);
  return {bytes, pending};
}

// Into a buffer that starts `offset` bytes into a block and has guards behind
// the room the text may need.
Decoded IntoBuffer(const HexDecoder& decoder, const std::string& text, bool swap, int pending,
                   size_t offset) {
  const size_t room = (text.size() + 1) / 2;
  Bytes block(offset + room + 64, kGuard);
  size_t written = 99999;
  EXPECT_EQ(decoder.decode(text.data(), block.data() + offset, text.size(), swap, pending, written),
            block.data() + offset);
  EXPECT_LE(written, room);
  for (size_t i = offset + written; i < block.size(); ++i)
    if (block[i] != kGuard) {
      ADD_FAILURE() << decoder.name << " wrote past its bytes at " << i - offset;
      break;
    }
  return {Bytes(block.begin() + static_cast<std::ptrdiff_t>(offset),
                block.begin() + static_cast<std::ptrdiff_t>(offset + std::min(written, room))),
          pending};
}

// Over the text itself, as the conversions and the paste decode.
Decoded InPlace(const HexDecoder& decoder, const std::string& text, bool swap, int pending) {
  std::string copy = text;
  auto* bytes = reinterpret_cast<uint8_t*>(copy.data());
  size_t written = 0;
  decoder.decode(copy.data(), bytes, copy.size(), swap, pending, written);
  return {Bytes(bytes, bytes + std::min(written, copy.size())), pending};
}

// Each supported decoder gives the reference's result for the text, both ways
// round and with and without a digit carried in, into buffers starting at each
// of `offsets` and in place.
void ExpectAllAgree(const std::string& text, const std::string& what,
                    std::initializer_list<size_t> offsets = {0}) {
  for (bool swap : {false, true}) {
    for (int pendingIn : {-1, 0}) {
      const Decoded expected = Reference(text, swap, pendingIn);
      for (const HexDecoder& decoder : detail::HexDecoders()) {
        if (!decoder.supported()) continue;
        SCOPED_TRACE(::testing::Message() << decoder.name << ", " << what << ", swap " << swap
                                          << ", pending in " << pendingIn);
        for (size_t offset : offsets)
          ASSERT_EQ(IntoBuffer(decoder, text, swap, pendingIn, offset), expected) << "at " << offset;
        ASSERT_EQ(InPlace(decoder, text, swap, pendingIn), expected);
      }
    }
  }
}

std::string Digits(std::mt19937& rng, size_t count) {
  static const char kDigits[] = "0123456789abcdefABCDEF";
  std::string text(count, '0');
  for (char& c : text) c = kDigits[rng() % 22];
  return text;
}

// Says in the log which decoders this processor let the tests run.
class ListDecoders : public ::testing::Environment {
  void SetUp() override {
    std::string names;
    for (const HexDecoder& decoder : detail::HexDecoders())
      if (decoder.supported()) names += std::string(names.empty() ? "" : ", ") + decoder.name;
    std::printf("decoders run here: %s\n", names.c_str());
  }
};
const auto* const kListDecoders = ::testing::AddGlobalTestEnvironment(new ListDecoders);

const std::string kSeparators[] = {" ", "\t", "\n", "\r\n", "  ", " \r\n", "-", std::string(1, '\0')};

TEST(HexDecoders, ASeparatorAtEveryAlignment) {
  std::mt19937 rng(1);
  const std::string digits = Digits(rng, 300);
  for (const std::string& separator : kSeparators) {
    for (size_t at = 0; at <= 200; ++at) {
      std::string text = digits;
      text.insert(at, separator);
      ExpectAllAgree(text, "separator " + std::to_string(separator[0]) + " at " + std::to_string(at));
    }
  }
}

// Separators every `period` digits, the text starting at every offset: lines
// of every width, blank-separated bytes and groups.
TEST(HexDecoders, SeparatorsAtEveryPeriodAndStart) {
  std::mt19937 rng(2);
  for (const std::string& separator : kSeparators) {
    for (size_t period = 1; period <= 70; ++period) {
      std::string text;
      while (text.size() < 400) text += Digits(rng, period) + separator;
      for (size_t start : {0, 1, 5, 31, 63}) {
        ExpectAllAgree(text.substr(start), "period " + std::to_string(period) + " start " +
                                               std::to_string(start));
      }
    }
  }
}

// Characters next to the digits' ranges (and the same with the top bit set),
// alone in a clean text at each position of two 64-character steps.
TEST(HexDecoders, AForeignCharacterAtEachLanePosition) {
  const unsigned char kForeign[] = {'/', ':', '@', 'G', '`', 'g', 'x', 0x00, 0x7F, 0x80, 0xAF,
                                    0xB0, 0xB9, 0xBA, 0xC1, 0xC6, 0xE1, 0xE6, 0xFF};
  std::mt19937 rng(3);
  const std::string digits = Digits(rng, 160);
  for (unsigned char c : kForeign) {
    for (size_t at = 0; at < 130; ++at) {
      std::string text = digits;
      text[at] = static_cast<char>(c);
      ExpectAllAgree(text, "character " + std::to_string(c) + " at " + std::to_string(at));
    }
  }
}

TEST(HexDecoders, EveryCharacterValue) {
  std::string text;
  for (int round = 0; round < 3; ++round)
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
  ExpectAllAgree(text, "all 256 values");
}

// A digit left over at each place where a piece of the gathering ends, and
// texts ending just before, on and after it.
TEST(HexDecoders, PieceBoundaries) {
  std::mt19937 rng(4);
  for (size_t pieces : {1, 2, 3}) {
    for (int delta = -3; delta <= 3; ++delta) {
      const size_t length = pieces * kHexDecodeChunk + static_cast<size_t>(delta);
      const std::string clean = Digits(rng, length);
      ExpectAllAgree(clean, "clean, length " + std::to_string(length));
      for (size_t cut : {kHexDecodeChunk - 1, kHexDecodeChunk, kHexDecodeChunk + 1}) {
        if (cut >= length) continue;
        std::string odd = clean;
        odd[cut] = ' ';  // one digit fewer: every pair after it shifts
        ExpectAllAgree(odd, "blank at " + std::to_string(cut) + ", length " + std::to_string(length));
      }
    }
  }
}

// An odd number of digits, decoded in pieces cut at every place: the digit
// carried from piece to piece pairs up as in the whole text.
TEST(HexDecoders, OddDigitsAcrossPiecesCutAnywhere) {
  const std::string text = "01 23\r\n456789aBcDe F0123456789abcdef0123456789ABCDEF0123456789abcdef"
                           "0123456789abcdef0123456789abcdef0123456789abcdef0";
  for (bool swap : {false, true}) {
    const Decoded whole = Reference(text, swap, -1);
    for (const HexDecoder& decoder : detail::HexDecoders()) {
      if (!decoder.supported()) continue;
      for (size_t cut = 0; cut <= text.size(); ++cut) {
        const Decoded first = IntoBuffer(decoder, text.substr(0, cut), swap, -1, 0);
        const Decoded second = IntoBuffer(decoder, text.substr(cut), swap, first.pending, 0);
        Bytes bytes = first.bytes;
        bytes.insert(bytes.end(), second.bytes.begin(), second.bytes.end());
        ASSERT_EQ((Decoded{bytes, second.pending}), whole)
            << decoder.name << ", cut at " << cut << ", swap " << swap;
      }
    }
  }
}

// Texts large enough for output that bypasses the caches, written in whole
// lines: the lines carried from piece to piece, whatever the destination's
// alignment and the separators' rhythm.
TEST(HexDecoders, LargeTextsAtEveryDestinationAlignment) {
  std::mt19937 rng(5);
  const std::string lines[] = {"", " ", "\r\n"};
  for (size_t kind = 0; kind < 3; ++kind) {
    std::string text;
    while (text.size() < detail::kStreamingThreshold + 100000) {
      text += Digits(rng, 1 + rng() % 97);
      text += lines[kind];
    }
    text += "7";  // and an odd digit at the end
    ExpectAllAgree(text, "large text " + std::to_string(kind), {0, 1, 17, 63});
  }
}

// A random mix of digits, separators and any other characters.
TEST(HexDecoders, RandomTexts) {
  std::mt19937 rng(6);
  for (double share : {0.99, 0.9, 0.6, 0.3}) {
    std::bernoulli_distribution isDigit(share);
    for (int round = 0; round < 30; ++round) {
      std::string text(rng() % 3000, '\0');
      for (char& c : text)
        c = isDigit(rng) ? "0123456789abcdefABCDEF"[rng() % 22] : static_cast<char>(rng());
      ExpectAllAgree(text, "share " + std::to_string(share) + ", round " + std::to_string(round));
    }
  }
}

}  // namespace
}  // namespace ostrel
