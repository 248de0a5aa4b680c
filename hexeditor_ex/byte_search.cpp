// The pattern forms and the matcher. The matcher picks up to two places of the
// pattern that accept few bytes, the rarest in common files, and compares 32
// candidate starts at once at both places; only starts where both agree are
// checked whole. Without SSE2 it walks the same candidates one at a time.
#include "hexeditor_ex/byte_search.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel {

// ===== TByteSet ===========================================================================

TByteSet TByteSet::Only(uint8_t b) {
  TByteSet set;
  set.Add(b);
  return set;
}

TByteSet TByteSet::Any() {
  TByteSet set;
  set.bits_.fill(~uint64_t{0});
  return set;
}

int TByteSet::Count() const {
  int count = 0;
  for (uint64_t word : bits_) count += __builtin_popcountll(word);
  return count;
}

std::vector<uint8_t> TByteSet::Members() const {
  std::vector<uint8_t> members;
  for (int b = 0; b < 256; ++b)
    if (Has(static_cast<uint8_t>(b))) members.push_back(static_cast<uint8_t>(b));
  return members;
}

// ===== the two forms a reader writes ========================================================

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole UTF-8 character that starts at `at`.
std::string CharacterAt(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(at, end - at));
}

}  // namespace

TPatternParse ParseHexPattern(std::string_view text) {
  TPatternParse parse;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    const bool wild = c == '?';
    if (!wild && HexDigit(c) < 0) {
      parse.Error = TPatternError::NotHex;
      parse.Offending = CharacterAt(text, i);
      break;
    }
    // The partner must follow at once: "4D", "??".
    const char next = i + 1 < text.size() ? text[i + 1] : ' ';
    const bool pairOk = wild ? next == '?' : HexDigit(next) >= 0;
    if (!pairOk) {
      if (next != ' ' && next != '\t' && next != '?' && HexDigit(next) < 0) {
        parse.Error = TPatternError::NotHex;
        parse.Offending = CharacterAt(text, i + 1);
      } else {
        parse.Error = TPatternError::OddDigit;
      }
      break;
    }
    if (parse.Pattern.size() == kMaxPatternLength) {
      parse.Error = TPatternError::TooLong;
      break;
    }
    parse.Pattern.push_back(wild ? TByteSet::Any()
                                 : TByteSet::Only(static_cast<uint8_t>(HexDigit(c) * 16 + HexDigit(next))));
    i += 2;
  }
  if (parse.Error == TPatternError::None && parse.Pattern.empty()) parse.Error = TPatternError::Empty;
  if (parse.Error != TPatternError::None) parse.Pattern.clear();
  return parse;
}

TPatternParse TextPattern(std::string_view ansi, bool matchCase, const uint8_t (&shown)[256],
                          const uint8_t (&upper)[256]) {
  TPatternParse parse;
  if (ansi.empty()) {
    parse.Error = TPatternError::Empty;
    return parse;
  }
  if (ansi.size() > kMaxPatternLength) {
    parse.Error = TPatternError::TooLong;
    return parse;
  }
  // Each character stands for the bytes the pane shows as it (or as a letter of
  // the other case); the sets are made once per character.
  std::array<int, 256> made;
  made.fill(-1);
  for (char ch : ansi) {
    const auto c = static_cast<uint8_t>(ch);
    if (made[c] < 0) {
      TByteSet set;
      for (int b = 0; b < 256; ++b) {
        const uint8_t s = shown[b];
        if (matchCase ? s == c : upper[s] == upper[c]) set.Add(static_cast<uint8_t>(b));
      }
      made[c] = static_cast<int>(parse.Pattern.size());
      parse.Pattern.push_back(set);
    } else {
      parse.Pattern.push_back(parse.Pattern[static_cast<size_t>(made[c])]);
    }
  }
  return parse;
}

// ===== the matcher =========================================================================

namespace {

// How often a byte turns up in common files, roughly: zeros and 0xFF fill, then
// blanks and text, then control bytes; the upper half least. Lower is rarer.
int Commonness(uint8_t b) {
  if (b == 0x00) return 100;
  if (b == 0xFF) return 70;
  if (b == ' ') return 60;
  if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return 45;
  if (b >= 'A' && b <= 'Z') return 35;
  if (b == '\r' || b == '\n' || b == '\t' || b == 0x01) return 35;
  if (b < 0x80) return 25;
  return 10;
}

// How often each byte occurs in a few pieces of the data: its start, middle and end.
std::array<uint32_t, 256> CountedCommonness(const uint8_t* data, size_t size) {
  constexpr size_t kPiece = 16 << 10;
  std::array<uint32_t, 256> counts;
  counts.fill(1);
  auto count = [&](size_t from) {
    const size_t end = std::min(size, from + kPiece);
    for (size_t i = from; i < end; ++i) ++counts[data[i]];
  };
  if (size <= 3 * kPiece) {
    count(0);
    count(kPiece);
    count(2 * kPiece);
  } else {
    count(0);
    count(size / 2 - kPiece / 2);
    count(size - kPiece);
  }
  return counts;
}

}  // namespace

TByteMatcher::TByteMatcher(TSearchPattern pattern, const uint8_t* sample, size_t sampleSize)
    : pattern_(std::move(pattern)) {
  for (const TByteSet& set : pattern_) {
    if (set.Count() != 256) anyAtAll_ = false;
    if (set.Count() == 0) never_ = true;
  }
  std::array<uint32_t, 256> commonness;
  if (sample && sampleSize > 0) {
    commonness = CountedCommonness(sample, sampleSize);
  } else {
    for (int b = 0; b < 256; ++b) commonness[b] = static_cast<uint32_t>(Commonness(static_cast<uint8_t>(b)));
  }
  ChooseAnchors(commonness);
}

void TByteMatcher::ChooseAnchors(const std::array<uint32_t, 256>& commonness) {
  // Cost of a place as an anchor: the commonness of what it accepts; places that
  // accept too many bytes cannot serve.
  constexpr int64_t kUnusable = std::numeric_limits<int64_t>::max();
  std::vector<int64_t> cost(pattern_.size(), kUnusable);
  for (size_t i = 0; i < pattern_.size(); ++i) {
    const int count = pattern_[i].Count();
    if (count == 0 || count > kMaxAnchorBytes) continue;
    int64_t sum = 0;
    for (uint8_t b : pattern_[i].Members()) sum += commonness[b];
    cost[i] = sum;
  }
  auto best = [&](size_t skip, const TByteSet* differentFrom) {
    size_t found = pattern_.size();
    for (size_t i = 0; i < pattern_.size(); ++i) {
      if (i == skip || cost[i] == kUnusable) continue;
      // A second anchor that accepts the same bytes as the first filters less
      // on runs of one byte: prefer another set at equal cost.
      auto rank = [&](size_t k) {
        return cost[k] * 2 + (differentFrom && pattern_[k] == *differentFrom ? 1 : 0);
      };
      if (found == pattern_.size() || rank(i) < rank(found)) found = i;
    }
    return found;
  };
  const size_t first = best(pattern_.size(), nullptr);
  if (first == pattern_.size()) return;
  anchors_.push_back({first, pattern_[first].Members()});
  const size_t second = best(first, &pattern_[first]);
  if (second != pattern_.size()) anchors_.push_back({second, pattern_[second].Members()});
}

bool TByteMatcher::MatchesAt(const uint8_t* data, size_t position) const {
  for (size_t i = 0; i < pattern_.size(); ++i)
    if (!pattern_[i].Has(data[position + i])) return false;
  return true;
}

namespace {

#if defined(__SSE2__)
// The bytes one anchor accepts, each in all 16 lanes.
struct AnchorLanes {
  __m128i Byte[4];
  int Count;
  size_t Offset;
};

inline __m128i Accepts(const AnchorLanes& a, const uint8_t* at) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + a.Offset));
  __m128i hit = _mm_cmpeq_epi8(block, a.Byte[0]);
  for (int k = 1; k < a.Count; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, a.Byte[k]));
  return hit;
}

// Bit k: both anchors accept the start at + k, for k in 0 .. 15.
inline uint32_t CandidateBits(const AnchorLanes& a, const AnchorLanes& b, const uint8_t* at) {
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(Accepts(a, at), Accepts(b, at))));
}
#endif

}  // namespace

template <bool kDown, class Check>
int64_t TByteMatcher::Scan(const uint8_t* data, size_t from, size_t to, Check&& check) const {
  if (from >= to) return -1;
  if (anchors_.empty()) {
    // No place is selective enough to look for: every start is a candidate.
    for (size_t i = 0; i < to - from; ++i) {
      const size_t p = kDown ? from + i : to - 1 - i;
      if (check(p)) return static_cast<int64_t>(p);
    }
    return -1;
  }
  const Anchor& a = anchors_[0];
  const Anchor& b = anchors_.size() > 1 ? anchors_[1] : anchors_[0];
  auto anchorsAgree = [&](size_t p) {
    const uint8_t x = data[p + a.Offset], y = data[p + b.Offset];
    return std::find(a.Bytes.begin(), a.Bytes.end(), x) != a.Bytes.end() &&
           std::find(b.Bytes.begin(), b.Bytes.end(), y) != b.Bytes.end();
  };
  size_t lo = from, hi = to;  // the starts not looked at yet
#if defined(__SSE2__)
  AnchorLanes lanes[2];
  for (int k = 0; k < 2; ++k) {
    const Anchor& anchor = k == 0 ? a : b;
    lanes[k].Count = static_cast<int>(anchor.Bytes.size());
    lanes[k].Offset = anchor.Offset;
    for (int j = 0; j < lanes[k].Count; ++j)
      lanes[k].Byte[j] = _mm_set1_epi8(static_cast<char>(anchor.Bytes[static_cast<size_t>(j)]));
  }
  // Two blocks of 16 starts per step. Every load ends inside the data: a start
  // below `to` leaves the whole pattern inside it.
  if constexpr (kDown) {
    for (; lo + 32 <= hi; lo += 32) {
      uint32_t bits = CandidateBits(lanes[0], lanes[1], data + lo) |
                      (CandidateBits(lanes[0], lanes[1], data + lo + 16) << 16);
      while (bits) {
        const size_t p = lo + static_cast<size_t>(__builtin_ctz(bits));
        if (check(p)) return static_cast<int64_t>(p);
        bits &= bits - 1;
      }
    }
  } else {
    for (; hi >= lo + 32; hi -= 32) {
      const uint8_t* at = data + hi - 32;
      uint32_t bits = CandidateBits(lanes[0], lanes[1], at) |
                      (CandidateBits(lanes[0], lanes[1], at + 16) << 16);
      while (bits) {
        const int top = 31 - __builtin_clz(bits);
        const size_t p = hi - 32 + static_cast<size_t>(top);
        if (check(p)) return static_cast<int64_t>(p);
        bits &= ~(uint32_t{1} << top);
      }
    }
  }
#endif
  for (size_t i = 0; i < hi - lo; ++i) {
    const size_t p = kDown ? lo + i : hi - 1 - i;
    if (anchorsAgree(p) && check(p)) return static_cast<int64_t>(p);
  }
  return -1;
}

int64_t TByteMatcher::FindFirst(const uint8_t* data, size_t size, size_t from, size_t to) const {
  const size_t m = pattern_.size();
  if (m == 0 || m > size || never_) return -1;
  to = std::min(to, size - m + 1);
  if (anyAtAll_) return from < to ? static_cast<int64_t>(from) : -1;
  return Scan<true>(data, from, to, [&](size_t p) { return MatchesAt(data, p); });
}

int64_t TByteMatcher::FindLast(const uint8_t* data, size_t size, size_t from, size_t to) const {
  const size_t m = pattern_.size();
  if (m == 0 || m > size || never_) return -1;
  to = std::min(to, size - m + 1);
  if (anyAtAll_) return from < to ? static_cast<int64_t>(to - 1) : -1;
  return Scan<false>(data, from, to, [&](size_t p) { return MatchesAt(data, p); });
}

// ===== the whole search ===================================================================

TSearchOutcome SearchBytes(const TByteMatcher& matcher, const uint8_t* data, size_t size,
                           size_t start, TSearchDirection direction,
                           const std::function<bool()>& keepGoing, size_t chunk) {
  TSearchOutcome outcome;
  const size_t m = matcher.Length();
  if (m == 0 || m > size || chunk == 0) return outcome;
  const size_t starts = size - m + 1;  // candidate starts: 0 .. starts - 1
  const size_t split = std::min(start, starts);
  const bool down = direction == TSearchDirection::Down;
  // Down: [split, starts) then [0, split); up: [0, split) then [split, starts).
  struct Range {
    size_t From, To;
    bool Wrapped;
  };
  const Range ranges[2] = {down ? Range{split, starts, false} : Range{0, split, false},
                           down ? Range{0, split, true} : Range{split, starts, true}};
  bool first = true;
  for (const Range& range : ranges) {
    size_t lo = range.From, hi = range.To;
    while (lo < hi) {
      if (!first && keepGoing && !keepGoing()) {
        outcome.Status = TSearchStatus::Stopped;
        return outcome;
      }
      first = false;
      const size_t piece = std::min(chunk, hi - lo);
      const int64_t found = down ? matcher.FindFirst(data, size, lo, lo + piece)
                                 : matcher.FindLast(data, size, hi - piece, hi);
      if (found >= 0) {
        outcome.Status = TSearchStatus::Found;
        outcome.Position = found;
        outcome.Wrapped = range.Wrapped;
        return outcome;
      }
      if (down)
        lo += piece;
      else
        hi -= piece;
    }
  }
  return outcome;
}

}  // namespace ostrel
