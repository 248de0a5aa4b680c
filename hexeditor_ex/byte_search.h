// Finding a pattern of bytes in the editor's data: the pattern (each place a set
// of the bytes it accepts, so that hex wildcards and letters of either case are
// the same thing), the two ways a reader writes one (hex pairs with ?? for any
// byte, and text seen through the character pane), and the matcher itself, which
// scans for the pattern's rarest bytes a block at a time and checks the rest only
// where those stand.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The bytes one place of a pattern accepts.
class TByteSet {
 public:
  static TByteSet Only(uint8_t b);
  static TByteSet Any();
  void Add(uint8_t b) { bits_[b >> 6] |= uint64_t{1} << (b & 63); }
  bool Has(uint8_t b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }
  int Count() const;
  // The accepted bytes in ascending order.
  std::vector<uint8_t> Members() const;
  friend bool operator==(const TByteSet&, const TByteSet&) = default;

 private:
  std::array<uint64_t, 4> bits_{};
};

using TSearchPattern = std::vector<TByteSet>;

// The longest pattern a reader may give, in bytes.
inline constexpr size_t kMaxPatternLength = 4096;

enum class TPatternError {
  None,
  Empty,      // nothing but blanks
  OddDigit,   // a hex digit without its partner
  NotHex,     // a character that is no hex digit (Offending holds it)
  TooLong,    // more than kMaxPatternLength bytes
};

struct TPatternParse {
  TPatternError Error = TPatternError::None;
  std::string Offending;  // the offending character, UTF-8
  TSearchPattern Pattern;
};

// Pairs of hex digits in either case, blanks (space, tab) between pairs or not;
// "??" accepts any byte. `text` is UTF-8.
TPatternParse ParseHexPattern(std::string_view text);

// Text in the system's ANSI code page, matched against what the character pane
// shows: `shown[b]` is the character shown for data byte b; without `matchCase`
// characters that `upper` maps to the same upper-case letter match each other.
TPatternParse TextPattern(std::string_view ansi, bool matchCase, const uint8_t (&shown)[256],
                          const uint8_t (&upper)[256]);

enum class TSearchDirection { Down, Up };

// Finds the pattern in a block of bytes.
class TByteMatcher {
 public:
  // With `sample` (the data, or part of it) the places to look for are chosen by
  // how often their bytes occur there; without, by how often they do in common files.
  explicit TByteMatcher(TSearchPattern pattern, const uint8_t* sample = nullptr, size_t sampleSize = 0);
  size_t Length() const { return pattern_.size(); }
  // The first match that starts at a position in [from, to), or -1. Positions
  // whose match would run past `size` are no candidates.
  int64_t FindFirst(const uint8_t* data, size_t size, size_t from, size_t to) const;
  // The last match that starts in [from, to), or -1.
  int64_t FindLast(const uint8_t* data, size_t size, size_t from, size_t to) const;
  bool MatchesAt(const uint8_t* data, size_t position) const;

 private:
  struct Anchor {
    size_t Offset = 0;
    std::vector<uint8_t> Bytes;  // 1 to kMaxAnchorBytes accepted bytes
  };
  static constexpr int kMaxAnchorBytes = 4;
  void ChooseAnchors(const std::array<uint32_t, 256>& commonness);
  // Candidate starts in [from, to) where both anchors match, handed to `check`
  // (in ascending or descending order) until it answers true; that start, or -1.
  template <bool kDown, class Check>
  int64_t Scan(const uint8_t* data, size_t from, size_t to, Check&& check) const;

  TSearchPattern pattern_;
  std::vector<Anchor> anchors_;  // 0 to 2
  bool anyAtAll_ = true;         // every place accepts every byte
  bool never_ = false;           // some place accepts no byte at all
};

enum class TSearchStatus { Found, NotFound, Stopped };

struct TSearchOutcome {
  TSearchStatus Status = TSearchStatus::NotFound;
  int64_t Position = -1;
  bool Wrapped = false;  // found only after going round the end (or the start)
};

// Candidate starts per piece of a search; between pieces the search may be stopped.
inline constexpr size_t kSearchChunk = size_t{1} << 20;

// Searches `data` for the matcher's pattern. Down: the first match starting at
// `start` or after it, then (once round) from the data's start. Up: the last
// match starting before `start`, then from the data's end. Between pieces of
// `chunk` candidates `keepGoing` is asked (never before the first); false stops.
TSearchOutcome SearchBytes(const TByteMatcher& matcher, const uint8_t* data, size_t size,
                           size_t start, TSearchDirection direction,
                           const std::function<bool()>& keepGoing, size_t chunk = kSearchChunk);

}  // namespace ostrel
