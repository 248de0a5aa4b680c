// Editing throughput against memmove on the same sizes in the same run: inserting
// one byte before 64 MiB of data (one move of the tail, no second buffer), and an
// edit whose undo entry makes MaxUndo drop the oldest record (one move of the undo
// stream per dropped record).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "hexeditor/custom_hex_editor.h"

namespace {

constexpr int32_t kData = 64 << 20;
constexpr int32_t kUndo = 1 << 20;

void BM_memmove_Tail64MiB(benchmark::State& state) {
  std::vector<uint8_t> block(static_cast<size_t>(kData) + 4096, 0x5A);
  for (auto _ : state) {
    std::memmove(block.data() + 1, block.data(), kData);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kData});
}
BENCHMARK(BM_memmove_Tail64MiB)->Unit(benchmark::kMillisecond);

void BM_InsertBuffer_OneByteAtStartOf64MiB(benchmark::State& state) {
  ostrel::TCustomHexEditor editor;
  std::vector<uint8_t> data(kData, 0x5A);
  editor.InsertBytes(data.data(), kData, 0);
  data = {};
  const uint8_t byte = 0x42;
  for (auto _ : state) {
    editor.InsertBuffer(&byte, 1, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kData});
}
BENCHMARK(BM_InsertBuffer_OneByteAtStartOf64MiB)->Unit(benchmark::kMillisecond);

void BM_memmove_UndoStream1MiB(benchmark::State& state) {
  std::vector<uint8_t> block(kUndo, 0x11);
  for (auto _ : state) {
    std::memmove(block.data(), block.data() + 28, kUndo - 28);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kUndo});
}
BENCHMARK(BM_memmove_UndoStream1MiB);

void BM_ChangeByte_MaxUndoTrim1MiB(benchmark::State& state) {
  ostrel::TCustomHexEditor editor;
  std::vector<uint8_t> data(4096, 0);
  editor.InsertBytes(data.data(), 4096, 0);
  editor.SetMaxUndo(kUndo);
  int32_t i = 0;
  // Fill the history up to the limit: from here every edit drops one record.
  while (editor.UndoStorage().Size() <= kUndo) {
    editor.ChangeByte(editor.Data(i % 4096), static_cast<uint8_t>(editor.Data(i % 4096) + 1), "", 2, i % 4096);
    ++i;
  }
  for (auto _ : state) {
    int32_t at = i++ % 4096;
    editor.ChangeByte(editor.Data(at), static_cast<uint8_t>(editor.Data(at) + 1), "", 2, at);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kUndo});
}
BENCHMARK(BM_ChangeByte_MaxUndoTrim1MiB);

}  // namespace
