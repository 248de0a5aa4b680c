// Painting cost does not depend on the data size: a full repaint of an 800 x 600
// editor showing the end of its data, once with 1 KiB and once with 256 MiB of
// data; nothing else differs between the two runs. The canvas only counts and
// measures, so what is timed is the editor's own work for every visible cell.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "hexeditor/custom_hex_editor.h"
#include "platform/headless/recording_window.h"
#include "platform/headless/text_metrics.h"

namespace {

using ostrel::platform::Color;
using ostrel::platform::FontSpec;
using ostrel::platform::PixelImage;
using ostrel::platform::Rect;

class CountingCanvas final : public ostrel::platform::Canvas {
 public:
  void FillRect(const Rect&, Color) override { ++calls; }
  void TextOutClipped(int, int, const Rect&, std::string_view text, Color, Color) override {
    ++calls;
    benchmark::DoNotOptimize(text.data());
  }
  void Line(int, int, int, int, Color, int) override { ++calls; }
  void FrameRect(const Rect&, Color) override { ++calls; }
  void FocusRect(const Rect&) override { ++calls; }
  void DrawMasked(const PixelImage&, int, int, int, int, int, int, uint32_t) override { ++calls; }
  void SetFont(const FontSpec& font) override { font_ = font; }
  int TextWidth(std::string_view text) override { return ostrel::platform::headless::TextWidth(font_, text); }
  int TextHeight(std::string_view) override { return ostrel::platform::headless::LineHeight(font_); }
  bool RectVisible(const Rect& r) override { return !r.Empty(); }

  int64_t calls = 0;

 private:
  FontSpec font_;
};

void BM_PaintFullWindow(benchmark::State& state) {
  const int32_t size = static_cast<int32_t>(state.range(0));
  const Rect client{0, 0, 800, 600};
  ostrel::platform::headless::RecordingWindow window;
  window.SetClientRect(client);
  window.SetFocused(true);
  ostrel::TCustomHexEditor editor;
  editor.AttachWindow(&window);
  ostrel::THexMemoryStream block;
  block.SetSize(size);
  for (int32_t i = 0; i < size; ++i) block.Memory()[i] = static_cast<uint8_t>(i * 7);
  editor.AdoptBytes(block);
  editor.SetShowRuler(true);
  editor.ToggleBookmark(3, size - 40, false);
  editor.MoveCaretToPosition(size - 20, false);
  editor.SetSelEnd(size - 1);  // the last 20 bytes selected, the caret at their start
  CountingCanvas canvas;
  for (auto _ : state) editor.PaintTo(canvas, client);
  state.counters["calls"] = benchmark::Counter(static_cast<double>(canvas.calls),
                                               benchmark::Counter::kAvgIterations);
  editor.AttachWindow(nullptr);
}
BENCHMARK(BM_PaintFullWindow)->Arg(1 << 10)->Arg(256 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
