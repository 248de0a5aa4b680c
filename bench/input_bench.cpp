// Input that must not cost more with more data: typing one character at the
// start of 64 MiB in insert mode (one move of the tail, to be read beside
// BM_memmove_Tail64MiB), and Page Down at the start and near the end of 64 MiB
// (BM_PageDown/nearEnd:0 against BM_PageDown/nearEnd:1).
#include <benchmark/benchmark.h>

#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/headless/recording_window.h"
#include "platform/system_services.h"

namespace {

constexpr int32_t kData = 64 << 20;

// The editor as its window drives it.
class DrivenEditor : public ostrel::THexEditorEx {
 public:
  using TCustomHexEditor::KeyDown;
  using TCustomHexEditor::KeyPress;
};

void Fill(DrivenEditor& editor) {
  std::vector<uint8_t> data(kData, 0x5A);
  editor.InsertBytes(data.data(), kData, 0);
}

void BM_TypeInsertAtStart(benchmark::State& state) {
  DrivenEditor editor;
  Fill(editor);
  editor.SetInsertMode(true);
  for (auto _ : state) {
    editor.MoveCaret(2, 2);  // the first nibble of byte 0: a digit makes a new byte
    char digit = '7';
    editor.KeyPress(digit);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kData});
}
BENCHMARK(BM_TypeInsertAtStart)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  ostrel::platform::headless::RecordingWindow window;
  window.SetClientRect({0, 0, 800, 600});
  DrivenEditor editor;
  editor.AttachWindow(&window);
  Fill(editor);
  // Near the end: a few pages before the last row, so every Page Down moves a page.
  const int32_t startRow = state.range(0) == 0 ? 2 : editor.RowCount() - 10 * editor.VisibleRowCount();
  int n = 0;
  for (auto _ : state) {
    editor.SetTopRow(startRow);
    editor.MoveCaret(2, startRow);
    int key = ostrel::platform::VK_Next;
    editor.KeyDown(key, 0);
    if (++n % 1024 == 0) window.ClearRecords();
  }
  editor.AttachWindow(nullptr);
}
BENCHMARK(BM_PageDown)->ArgName("nearEnd")->Arg(0)->Arg(1);

}  // namespace
