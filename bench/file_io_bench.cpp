// Loading and saving 256 MiB of editor data against memcpy of the same size, with a
// memory stream as the other side, and the memory a file load holds at its peak.
// Each timed benchmark reports vs_memcpy: its time per copy over that of a memcpy
// between two blocks in the same state (touched before, or fresh).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hexeditor/custom_hex_editor.h"
#include "vcl/streams.h"

namespace {

using ostrel::TCustomHexEditor;
using ostrel::TMemoryStream;
using Clock = std::chrono::steady_clock;

constexpr int64_t kSize = int64_t{256} << 20;

void Fill(uint8_t* bytes, int64_t size) {
  for (int64_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
}

// The source every benchmark copies from, touched once.
TMemoryStream& Source() {
  static TMemoryStream* source = [] {
    auto* stream = new TMemoryStream;
    stream->SetSize(kSize);
    Fill(stream->Memory(), kSize);
    return stream;
  }();
  return *source;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Best of a few memcpy runs between touched blocks, or into a fresh block each time.
double MemcpyBaseline(bool freshBlock) {
  static double baseline[2] = {0, 0};
  double& best = baseline[freshBlock];
  if (best > 0) return best;
  const uint8_t* source = Source().Memory();
  uint8_t* touched = nullptr;
  if (!freshBlock) {
    touched = static_cast<uint8_t*>(std::malloc(kSize));
    std::memset(touched, 0, kSize);
  }
  for (int run = 0; run < 5; ++run) {
    auto start = Clock::now();
    uint8_t* dest = freshBlock ? static_cast<uint8_t*>(std::malloc(kSize)) : touched;
    std::memcpy(dest, source, kSize);
    benchmark::DoNotOptimize(dest);
    benchmark::ClobberMemory();
    if (freshBlock) std::free(dest);
    double seconds = Seconds(Clock::now() - start);
    if (best == 0 || seconds < best) best = seconds;
  }
  std::free(touched);
  return best;
}

void ReportRate(benchmark::State& state, Clock::duration total, bool freshBlock) {
  state.SetBytesProcessed(state.iterations() * kSize);
  double perCopy = Seconds(total) / static_cast<double>(state.iterations());
  state.counters["vs_memcpy"] = perCopy / MemcpyBaseline(freshBlock);
}

void BM_FileIo_memcpy_256MiB(benchmark::State& state) {
  const bool freshBlock = state.range(0) != 0;
  const uint8_t* source = Source().Memory();
  std::vector<uint8_t> touched(freshBlock ? 0 : kSize);
  Clock::duration total{};
  for (auto _ : state) {
    auto start = Clock::now();
    uint8_t* dest = freshBlock ? static_cast<uint8_t*>(std::malloc(kSize)) : touched.data();
    std::memcpy(dest, source, kSize);
    benchmark::DoNotOptimize(dest);
    benchmark::ClobberMemory();
    if (freshBlock) std::free(dest);
    total += Clock::now() - start;
  }
  ReportRate(state, total, freshBlock);
}
BENCHMARK(BM_FileIo_memcpy_256MiB)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every load fills a fresh block, whose pages the system supplies on first touch;
// an editor that holds data already keeps it until the new block is complete and
// then gives up the old one.
void BM_FileIo_LoadFromStream_256MiB(benchmark::State& state) {
  const bool freshEditor = state.range(0) != 0;
  TMemoryStream& source = Source();
  auto editor = std::make_unique<TCustomHexEditor>();
  editor->LoadFromStream(source);
  Clock::duration total{};
  for (auto _ : state) {
    if (freshEditor) {
      state.PauseTiming();
      editor = std::make_unique<TCustomHexEditor>();
      state.ResumeTiming();
    }
    auto start = Clock::now();
    editor->LoadFromStream(source);
    total += Clock::now() - start;
  }
  if (editor->DataSize() != kSize || std::memcmp(editor->DataPointer(), source.Memory(), kSize)) {
    state.SkipWithError("the loaded data differs from the source");
  }
  ReportRate(state, total, /*freshBlock=*/true);
}
BENCHMARK(BM_FileIo_LoadFromStream_256MiB)
    ->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FileIo_SaveToStream_256MiB(benchmark::State& state) {
  TCustomHexEditor editor;
  editor.LoadFromStream(Source());
  TMemoryStream dest;
  editor.SaveToStream(dest);
  Clock::duration total{};
  for (auto _ : state) {
    auto start = Clock::now();
    editor.SaveToStream(dest);
    total += Clock::now() - start;
  }
  if (dest.Size() != kSize || std::memcmp(dest.Memory(), Source().Memory(), kSize)) {
    state.SkipWithError("the saved data differs from the editor's");
  }
  ReportRate(state, total, false);
}
BENCHMARK(BM_FileIo_SaveToStream_256MiB)->Unit(benchmark::kMillisecond);

// ---- peak memory of a file load --------------------------------------------------------

// The process's resident set and its peak, in bytes, from /proc.
int64_t StatusValue(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key)) * 1024;
  }
  return -1;
}

// Makes the peak start again from the current resident set.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

void BM_FileIo_LoadFromFile_PeakMemory_256MiB(benchmark::State& state) {
  std::string path = "/tmp/ostrel-bench-load-" + std::to_string(::getpid()) + ".bin";
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(Source().Memory()), kSize);
  }
  int64_t worstExtra = 0;
  bool measured = true;
  for (auto _ : state) {
    auto editor = std::make_unique<TCustomHexEditor>();
    if (!ResetPeak()) {
      measured = false;
      break;
    }
    int64_t before = StatusValue("VmRSS:");
    editor->LoadFromFile(path);
    int64_t peak = StatusValue("VmHWM:");
    worstExtra = std::max(worstExtra, peak - before - kSize);
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  if (!measured) {
    state.SkipWithError("the peak resident set cannot be reset here");
    return;
  }
  state.SetBytesProcessed(state.iterations() * kSize);
  // Above the data itself: the copy buffer, the file stream, the editor.
  state.counters["peak_over_data_KiB"] = static_cast<double>(worstExtra) / 1024;
  state.counters["peak_vs_data"] = static_cast<double>(kSize + worstExtra) / kSize;
}
BENCHMARK(BM_FileIo_LoadFromFile_PeakMemory_256MiB)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
