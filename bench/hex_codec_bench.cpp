// Throughput of the hex text codec against memcpy of its output, both timed in
// the same iterations. Decoding runs on texts as people keep them: bare digits,
// a blank between bytes, xxd's lines of 60 digits (LF and CRLF), and dumps of 16
// blank-separated bytes a line; each through the decoder the module chooses,
// every other decoder this processor runs, and the byte-at-a-time reference.
//
// Counter speed_vs_memcpy: memcpy's time over the codec's, each the best of the
// benchmark's iterations; 1 means memcpy's speed, 0.5 half of it. Both are the
// thread's processor time, which other programs on a shared machine disturb
// far less than the clock on the wall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hexeditor/hex_codec.h"
#include "hexeditor/hex_decoders.h"

namespace {

// Seconds of processor time this thread has had.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Bytes of every benchmark's output: well beyond the caches closest to the core.
constexpr size_t kBytes = size_t{32} << 20;

const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> d(kBytes);
    std::mt19937 rng(1);
    for (uint8_t& b : d) b = static_cast<uint8_t>(rng());
    return d;
  }();
  return data;
}

// The data as hex text: `perLine` bytes a line (0: one line), `blank` between
// the bytes of a line, lines ended by `lineEnd`. Digits in both cases, as
// hand-edited text has them.
std::string Text(size_t perLine, bool blank, const std::string& lineEnd) {
  const auto& data = Data();
  std::string text;
  text.reserve(3 * kBytes + kBytes / 8);
  for (size_t i = 0; i < kBytes; ++i) {
    const bool lineStart = perLine != 0 && i % perLine == 0;
    if (lineStart && i > 0) text += lineEnd;
    if (blank && !lineStart && i > 0) text += ' ';
    text += "0123456789ABCDEF"[data[i] >> 4];
    text += "0123456789abcdef"[data[i] & 15];
  }
  if (perLine != 0) text += lineEnd;
  return text;
}

struct Timing {
  double best = 1e300;
  void Add(double seconds) { best = std::min(best, seconds); }
};

// Times `codec` and a memcpy of `outputBytes` in every iteration.
template <typename Codec>
void AgainstMemcpy(benchmark::State& state, size_t inputBytes, size_t outputBytes, Codec codec) {
  std::vector<uint8_t> from(outputBytes, 0x5A), to(outputBytes, 0);
  Timing ours, memcpyTime;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    std::memcpy(to.data(), from.data(), outputBytes);
    benchmark::ClobberMemory();
    const double middle = ThreadSeconds();
    codec();
    benchmark::ClobberMemory();
    const double end = ThreadSeconds();
    memcpyTime.Add(middle - start);
    ours.Add(end - middle);
    state.SetIterationTime(end - middle);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
  state.counters["speed_vs_memcpy"] = memcpyTime.best / ours.best;
}

struct TextKind {
  const char* name;
  size_t perLine;
  bool blank;
  const char* lineEnd;
};

const TextKind kTexts[] = {
    {"clean", 0, false, ""},
    {"blank_between_bytes", 0, true, ""},
    {"lines_60_digits_LF", 30, false, "\n"},
    {"lines_60_digits_CRLF", 30, false, "\r\n"},
    {"16_bytes_a_line_blanks_CRLF", 16, true, "\r\n"},
};

void Decode(benchmark::State& state, const TextKind& kind,
            ostrel::detail::HexDecodeFunction decode) {
  const std::string text = Text(kind.perLine, kind.blank, kind.lineEnd);
  std::vector<uint8_t> dest(kBytes);
  size_t written = 0;
  AgainstMemcpy(state, text.size(), kBytes, [&] {
    int pending = -1;
    decode(text.data(), dest.data(), text.size(), false, pending, written);
  });
  if (written != kBytes || dest != Data()) state.SkipWithError("decoded bytes differ from the data");
}

void Encode(benchmark::State& state, char* (*encode)(const uint8_t*, char*, size_t, bool)) {
  std::string text(2 * kBytes + 1, '\0');
  AgainstMemcpy(state, kBytes, 2 * kBytes,
                [&] { encode(Data().data(), text.data(), kBytes, false); });
}

// BM_HexDecode/TEXT/chosen is what the module runs here; BM_HexDecode/TEXT/NAME
// each decoder this processor supports, and .../reference the plain loop.
const bool kRegistered = [] {
  using ostrel::detail::ChosenHexDecoder;
  using ostrel::detail::HexDecoders;
  const auto add = [](const std::string& name, auto function) {
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->UseManualTime()
        ->MinTime(0.5)
        ->Unit(benchmark::kMillisecond);
  };
  for (const TextKind& kind : kTexts) {
    const std::string prefix = std::string("BM_HexDecode/") + kind.name + "/";
    add(prefix + "chosen", [&kind](benchmark::State& s) {
      Decode(s, kind, ChosenHexDecoder().decode);
      s.SetLabel(ChosenHexDecoder().name);
    });
    for (const auto& decoder : HexDecoders()) {
      if (!decoder.supported()) continue;
      add(prefix + decoder.name, [&kind, &decoder](benchmark::State& s) {
        Decode(s, kind, decoder.decode);
      });
    }
    add(prefix + "reference", [&kind](benchmark::State& s) {
      Decode(s, kind, [](const char* t, uint8_t* d, size_t n, bool swap, int& p, size_t& w) {
        return ostrel::portable::HexTextToBytes(t, d, n, swap, p, w);
      });
    });
  }
  add("BM_HexEncode/fast", [](benchmark::State& s) { Encode(s, &ostrel::BytesToHexText); });
  add("BM_HexEncode/reference",
      [](benchmark::State& s) { Encode(s, &ostrel::portable::BytesToHexText); });
  return true;
}();

}  // namespace
