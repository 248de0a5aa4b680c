// The system services of the Windows build: the live keyboard, pointer, code
// pages and colour scheme of the machine.
#include "platform/win32/windows_api.h"

#include <memory>

#include "platform/system_services.h"
#include "platform/win32/gdi_canvas.h"

namespace ostrel::platform {

namespace {

class Win32System final : public SystemServices {
 public:
  bool KeyHeld(int virtualKey) const override {
    return GetKeyState(virtualKey) < 0;
  }

  bool KeyDownNow(int virtualKey) const override {
    return GetAsyncKeyState(virtualKey) < 0;
  }

  Point CursorPos() const override {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
  }

  uint8_t OemToAnsi(uint8_t c) const override {
    char in[2] = {static_cast<char>(c), 0};
    char out[2] = {0, 0};
    ::OemToCharA(in, out);
    return static_cast<uint8_t>(out[0]);
  }

  uint8_t AnsiToOem(uint8_t c) const override {
    char in[2] = {static_cast<char>(c), 0};
    char out[2] = {0, 0};
    ::CharToOemA(in, out);
    return static_cast<uint8_t>(out[0]);
  }

  uint32_t SysColor(int index) const override { return GetSysColor(index); }

  // A memory device context compatible with the screen, made on first use. It
  // lives as long as the process.
  Canvas& MeasuringCanvas() override {
    if (!measuring_) measuring_ = std::make_unique<win32::GdiCanvas>(CreateCompatibleDC(nullptr));
    return *measuring_;
  }

 private:
  std::unique_ptr<win32::GdiCanvas> measuring_;
};

}  // namespace

SystemServices& System() {
  // Never destroyed: nothing of the module runs when it is unloaded.
  static Win32System* system = new Win32System;
  return *system;
}

}  // namespace ostrel::platform
