// Throughput of the hex text codec against memcpy, all on one 64 MiB buffer of
// random hex digits (valid input for every one of them). Rates count input bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "hexeditor/hex_codec.h"

namespace {

constexpr size_t kSize = size_t{64} << 20;

const std::vector<char>& SharedBuffer() {
  static const std::vector<char> buffer = [] {
    std::vector<char> b(kSize);
    std::mt19937 rng(1);
    for (char& c : b) c = "0123456789ABCDEFabcdef"[rng() % 22];
    return b;
  }();
  return buffer;
}

const uint8_t* SharedBytes() { return reinterpret_cast<const uint8_t*>(SharedBuffer().data()); }

void BM_memcpy_64MiB(benchmark::State& state) {
  const auto& source = SharedBuffer();
  std::vector<char> dest(kSize);
  for (auto _ : state) {
    std::memcpy(dest.data(), source.data(), kSize);
    benchmark::DoNotOptimize(dest.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

template <char* (*Encode)(const uint8_t*, char*, size_t, bool)>
void EncodeBench(benchmark::State& state) {
  std::vector<char> dest(2 * kSize + 1);
  const bool swap = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Encode(SharedBytes(), dest.data(), kSize, swap));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

template <uint8_t* (*Decode)(const char*, uint8_t*, size_t, bool, size_t&)>
void DecodeBench(benchmark::State& state, const std::vector<char>& text) {
  std::vector<uint8_t> dest(text.size() / 2);
  const bool swap = state.range(0) != 0;
  size_t written = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Decode(text.data(), dest.data(), text.size(), swap, written));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BytesToHexText_64MiB(benchmark::State& state) { EncodeBench<ostrel::BytesToHexText>(state); }
void BM_BytesToHexText_portable_64MiB(benchmark::State& state) {
  EncodeBench<ostrel::portable::BytesToHexText>(state);
}

void BM_HexTextToBytes_clean_64MiB(benchmark::State& state) {
  DecodeBench<ostrel::HexTextToBytes>(state, SharedBuffer());
}
void BM_HexTextToBytes_portable_clean_64MiB(benchmark::State& state) {
  DecodeBench<ostrel::portable::HexTextToBytes>(state, SharedBuffer());
}

// The same digits in groups of `group`, each followed by `separator`.
std::vector<char> Separated(size_t group, std::string_view separator) {
  const auto& digits = SharedBuffer();
  std::vector<char> text;
  text.reserve(kSize + kSize / group * separator.size());
  for (size_t i = 0; i < kSize; i += group) {
    text.insert(text.end(), digits.begin() + static_cast<std::ptrdiff_t>(i),
                digits.begin() + static_cast<std::ptrdiff_t>(i + group));
    text.insert(text.end(), separator.begin(), separator.end());
  }
  return text;
}

// A text file of 64-digit lines.
const std::vector<char>& LinedText() {
  static const std::vector<char> text = Separated(64, "\r\n");
  return text;
}

// Pairs separated by blanks ("0A 1B 2C ...").
const std::vector<char>& SpacedText() {
  static const std::vector<char> text = Separated(2, " ");
  return text;
}

void BM_HexTextToBytes_lines_64MiB(benchmark::State& state) {
  DecodeBench<ostrel::HexTextToBytes>(state, LinedText());
}
void BM_HexTextToBytes_spaced_64MiB(benchmark::State& state) {
  DecodeBench<ostrel::HexTextToBytes>(state, SpacedText());
}
void BM_HexTextToBytes_portable_spaced_64MiB(benchmark::State& state) {
  DecodeBench<ostrel::portable::HexTextToBytes>(state, SpacedText());
}

}  // namespace

BENCHMARK(BM_memcpy_64MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesToHexText_64MiB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesToHexText_portable_64MiB)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTextToBytes_clean_64MiB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTextToBytes_portable_clean_64MiB)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTextToBytes_lines_64MiB)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTextToBytes_spaced_64MiB)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTextToBytes_portable_spaced_64MiB)->Arg(0)->Unit(benchmark::kMillisecond);
