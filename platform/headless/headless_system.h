// The native build's system services, with the input state scripted by
// tests: keys and buttons stay as a test sets them until it changes or resets them.
#pragma once
#include <array>

#include "platform/headless/recording_canvas.h"
#include "platform/system_services.h"

namespace ostrel::platform::headless {

class HeadlessSystem final : public SystemServices {
 public:
  bool KeyHeld(int virtualKey) const override;
  bool KeyDownNow(int virtualKey) const override { return KeyHeld(virtualKey); }
  Point CursorPos() const override { return cursor_; }
  uint8_t OemToAnsi(uint8_t c) const override;  // code page 437 to 1252
  uint8_t AnsiToOem(uint8_t c) const override;  // code page 1252 to 437
  uint32_t SysColor(int index) const override;  // Windows' default colour scheme
  // Measures with the metrics of text_metrics.h; records what is drawn on it.
  Canvas& MeasuringCanvas() override { return measuring_; }

  void SetKeyDown(int virtualKey, bool down);
  void SetCursorPos(Point screen) { cursor_ = screen; }
  // Every key and button up, the pointer at (0, 0).
  void Reset();

 private:
  std::array<bool, 256> keys_{};
  Point cursor_;
  RecordingCanvas measuring_;
};

// The instance behind System() in the native build.
HeadlessSystem& Scripted();

}  // namespace ostrel::platform::headless
