// Writing the hex text of 64 MiB into an empty editor, as TamloToFile and
// TamloVarToFile do: the editor's own way, which takes the decoded block as its
// data, against decoding into a buffer of one's own and inserting that with
// ReplaceSelection, which copies it into the data. Each reports vs_memcpy: its
// time over that of a memcpy of the data's size into a fresh block.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/custom_hex_editor.h"
#include "hexeditor/hex_codec.h"

namespace {

using ostrel::TCustomHexEditor;
using Clock = std::chrono::steady_clock;

constexpr size_t kSize = size_t{64} << 20;

const std::string& Text() {
  static const std::string text = [] {
    std::vector<uint8_t> bytes(kSize);
    for (size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
    std::string t(2 * kSize, '\0');
    ostrel::BytesToHexText(bytes.data(), t.data(), kSize, false);
    return t;
  }();
  return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double FreshMemcpyBaseline() {
  static double best = 0;
  if (best > 0) return best;
  std::vector<uint8_t> source(kSize, 1);
  for (int run = 0; run < 5; ++run) {
    auto start = Clock::now();
    auto* dest = static_cast<uint8_t*>(std::malloc(kSize));
    std::memcpy(dest, source.data(), kSize);
    benchmark::DoNotOptimize(dest);
    benchmark::ClobberMemory();
    std::free(dest);
    double seconds = Seconds(Clock::now() - start);
    if (best == 0 || seconds < best) best = seconds;
  }
  return best;
}

// Times `write` on a new, empty editor per iteration; the editor is made and
// freed outside the timing.
template <typename Write>
void IntoEmptyEditor(benchmark::State& state, Write write) {
  const std::string_view text = Text();
  Clock::duration total{};
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<TCustomHexEditor>();
    state.ResumeTiming();
    auto start = Clock::now();
    write(*editor, text);
    total += Clock::now() - start;
    if (editor->DataSize() != static_cast<int32_t>(kSize)) {
      state.SkipWithError("the editor does not hold the decoded data");
    }
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["vs_memcpy"] =
      Seconds(total) / static_cast<double>(state.iterations()) / FreshMemcpyBaseline();
}

void BM_HexText_IntoEmptyEditor_64MiB(benchmark::State& state) {
  IntoEmptyEditor(state, [](TCustomHexEditor& e, std::string_view t) { e.SetDataAsHexText(t); });
}
BENCHMARK(BM_HexText_IntoEmptyEditor_64MiB)->Unit(benchmark::kMillisecond);

void BM_HexText_DecodeThenReplaceSelection_64MiB(benchmark::State& state) {
  IntoEmptyEditor(state, [](TCustomHexEditor& e, std::string_view t) {
    auto* buffer = static_cast<uint8_t*>(std::malloc(t.size() / 2));
    size_t written = 0;
    ostrel::HexTextToBytes(t.data(), buffer, t.size(), false, written);
    e.ReplaceSelection(buffer, static_cast<int32_t>(written));
    std::free(buffer);
  });
}
BENCHMARK(BM_HexText_DecodeThenReplaceSelection_64MiB)->Unit(benchmark::kMillisecond);

}  // namespace
