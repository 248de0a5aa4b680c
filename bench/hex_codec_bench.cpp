// Throughput of the hex text codec against memcpy of its output, both timed in
// the same iterations. Decoding runs on texts as people keep them: bare digits,
// a blank between bytes, xxd's lines of 60 digits (LF and CRLF), and dumps of 16
// blank-separated bytes a line; each through the decoder the module chooses,
// every other decoder this processor runs, and the byte-at-a-time reference.
//
// Counter speed_vs_memcpy: memcpy's time over the codec's, each the best of the
// benchmark's iterations; 1 means memcpy's speed, 0.5 half of it. Both are the
// thread's processor time, which other programs on a shared machine disturb
// far less than the clock on the wall. speed_vs_memcpy_of_input is the same
// against a memcpy of the codec's input. reading_vs_memcpy is memcpy's time
// over that of only reading the codec's input once: the most any codec that
// reads all of its input can reach on this machine.
//
// Every timed step starts from the same state: its source and destination
// written back and out of every cache. Without that each step paid for the
// dirty lines the step before it left, and the codec, timed after the copy
// of its input, paid for tens of megabytes of the copy's writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include "hexeditor/hex_codec.h"
#include "hexeditor/hex_decode_passes.h"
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

#if defined(__i386__) || defined(__x86_64__)
// CLFLUSHOPT flushes lines without waiting on each; CLFLUSH is the fallback.
__attribute__((target("clflushopt"))) void FlushLinesQuickly(const char* at, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 64) _mm_clflushopt(const_cast<char*>(at + i));
  _mm_clflushopt(const_cast<char*>(at + bytes - 1));
}

bool HasClflushopt() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 23)) != 0;
}
#endif

// Writes `bytes` at `at` back to memory and drops them from every cache.
void OutOfCaches(const void* at, size_t bytes) {
  if (bytes == 0) return;
#if defined(__i386__) || defined(__x86_64__)
  static const bool quickly = HasClflushopt();
  const auto* c = static_cast<const char*>(at);
  if (quickly) {
    FlushLinesQuickly(c, bytes);
  } else {
    for (size_t i = 0; i < bytes; i += 64) _mm_clflush(c + i);
    _mm_clflush(c + bytes - 1);
  }
  _mm_mfence();
#else
  (void)at;
#endif
}

// Reads `bytes` at `at` once, fetching as far ahead as the decoders do: the
// fastest way found here to stream a text in.
uint64_t ReadOnce(const uint8_t* at, size_t bytes) {
#if defined(__i386__) || defined(__x86_64__)
  __m128i sum = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 64 <= bytes; i += 64) {
    _mm_prefetch(reinterpret_cast<const char*>(at + i + ostrel::detail::kPrefetchDistance),
                 _MM_HINT_T0);
    const auto* line = reinterpret_cast<const __m128i*>(at + i);
    sum = _mm_xor_si128(_mm_xor_si128(sum, _mm_loadu_si128(line)),
                        _mm_xor_si128(_mm_loadu_si128(line + 1),
                                      _mm_xor_si128(_mm_loadu_si128(line + 2), _mm_loadu_si128(line + 3))));
  }
  uint64_t result = static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
#else
  uint64_t result = 0;
  size_t i = 0;
#endif
  for (; i < bytes; ++i) result += at[i];
  return result;
}

struct Timing {
  double best = 1e300;
  void Add(double seconds) { best = std::min(best, seconds); }
};

// Times `codec`, which reads `input` and writes `output`, a memcpy of as many
// bytes as it writes and one of as many as it reads, in every iteration.
template <typename Codec>
void AgainstMemcpy(benchmark::State& state, const void* input, size_t inputBytes, void* output,
                   size_t outputBytes, Codec codec) {
  const size_t most = std::max(inputBytes, outputBytes);
  std::vector<uint8_t> from(most, 0x5A), to(most, 0);
  Timing ours, ofOutput, ofInput, reading;
  const auto copy = [&](size_t bytes, Timing& timing) {
    OutOfCaches(from.data(), bytes);
    OutOfCaches(to.data(), bytes);
    const double start = ThreadSeconds();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
    timing.Add(ThreadSeconds() - start);
  };
  for (auto _ : state) {
    copy(outputBytes, ofOutput);
    copy(inputBytes, ofInput);
    OutOfCaches(input, inputBytes);
    const double readStart = ThreadSeconds();
    benchmark::DoNotOptimize(ReadOnce(static_cast<const uint8_t*>(input), inputBytes));
    reading.Add(ThreadSeconds() - readStart);
    OutOfCaches(input, inputBytes);
    OutOfCaches(output, outputBytes);
    const double start = ThreadSeconds();
    codec();
    benchmark::ClobberMemory();
    const double seconds = ThreadSeconds() - start;
    ours.Add(seconds);
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
  state.counters["speed_vs_memcpy"] = ofOutput.best / ours.best;
  // Against a copy of as many bytes as the codec reads: how near the codec
  // comes to the memory's speed, whatever the share of separators.
  state.counters["speed_vs_memcpy_of_input"] = ofInput.best / ours.best;
  state.counters["reading_vs_memcpy"] = ofOutput.best / reading.best;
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
  AgainstMemcpy(state, text.data(), text.size(), dest.data(), kBytes, [&] {
    int pending = -1;
    decode(text.data(), dest.data(), text.size(), false, pending, written);
  });
  if (written != kBytes || dest != Data()) state.SkipWithError("decoded bytes differ from the data");
}

void Encode(benchmark::State& state, char* (*encode)(const uint8_t*, char*, size_t, bool)) {
  std::string text(2 * kBytes + 1, '\0');
  AgainstMemcpy(state, Data().data(), kBytes, text.data(), 2 * kBytes,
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
        // The best of 20: each iteration also flushes and copies about ten
        // times the codec's bytes, so more would cost minutes and add little.
        ->Iterations(20)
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
