// Finding a pattern in 64 MiB against memmem in the same run: the pattern stands
// only at the very end, so that every search scans the whole buffer. Two kinds
// of data: random bytes (a binary file) and lower-case words (a text file).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hexeditor_ex/byte_search.h"

namespace {

constexpr size_t kSize = size_t{64} << 20;
const std::string kBinaryNeedle("\x4D\x5A\x90\x17\x03\xC1\x04\x7E", 8);
const std::string kTextNeedle = "needle in the haystack";

std::vector<uint8_t> Buffer(bool text, const std::string& needle) {
  std::vector<uint8_t> b(kSize);
  std::mt19937 rng(7);
  for (uint8_t& c : b) c = text ? static_cast<uint8_t>("abcdefghijklmnopqrstuvwxyz     "[rng() % 31]) : static_cast<uint8_t>(rng());
  std::memcpy(b.data() + kSize - needle.size(), needle.data(), needle.size());
  return b;
}

const std::vector<uint8_t>& Binary() {
  static const std::vector<uint8_t> b = Buffer(false, kBinaryNeedle);
  return b;
}
const std::vector<uint8_t>& Text() {
  static const std::vector<uint8_t> b = Buffer(true, kTextNeedle);
  return b;
}

void Memmem(benchmark::State& state, const std::vector<uint8_t>& data, const std::string& needle) {
  for (auto _ : state) {
    const void* found = memmem(data.data(), data.size(), needle.data(), needle.size());
    if (found != data.data() + kSize - needle.size()) state.SkipWithError("memmem missed");
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void Search(benchmark::State& state, const std::vector<uint8_t>& data, const ostrel::TSearchPattern& pattern) {
  for (auto _ : state) {
    // As the editor searches: the places to look for chosen by a sample of the
    // data, then in pieces, asked between them whether to go on.
    const ostrel::TByteMatcher matcher(pattern, data.data(), data.size());
    const ostrel::TSearchOutcome outcome = ostrel::SearchBytes(
        matcher, data.data(), data.size(), 0, ostrel::TSearchDirection::Down, [] { return true; });
    if (outcome.Position != static_cast<int64_t>(kSize - pattern.size())) state.SkipWithError("search missed");
    benchmark::DoNotOptimize(outcome);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

struct CodePage1252 {
  uint8_t shown[256];
  uint8_t upper[256];
  CodePage1252() {
    for (int c = 0; c < 256; ++c) {
      shown[c] = c < 0x20 ? '.' : static_cast<uint8_t>(c);
      upper[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  }
};

void BM_memmem_binary(benchmark::State& state) { Memmem(state, Binary(), kBinaryNeedle); }
void BM_find_hex_binary(benchmark::State& state) {
  Search(state, Binary(), ostrel::ParseHexPattern("4D 5A 90 17 03 C1 04 7E").Pattern);
}
void BM_find_hex_wildcards_binary(benchmark::State& state) {
  Search(state, Binary(), ostrel::ParseHexPattern("4D 5A ?? 17 ?? C1 04 ??").Pattern);
}
void BM_memmem_text(benchmark::State& state) { Memmem(state, Text(), kTextNeedle); }
void BM_find_text_case_text(benchmark::State& state) {
  static const CodePage1252 cp;
  Search(state, Text(), ostrel::TextPattern(kTextNeedle, true, cp.shown, cp.upper).Pattern);
}
void BM_find_text_nocase_text(benchmark::State& state) {
  static const CodePage1252 cp;
  Search(state, Text(), ostrel::TextPattern(kTextNeedle, false, cp.shown, cp.upper).Pattern);
}

BENCHMARK(BM_memmem_binary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_hex_binary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_hex_wildcards_binary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_memmem_text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_text_case_text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_text_nocase_text)->Unit(benchmark::kMillisecond);

}  // namespace
