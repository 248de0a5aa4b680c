// System-wide services the engine needs: key state, the pointer,
// OEM/ANSI conversion, system colours and text measurement.
#pragma once
#include <cstdint>

#include "platform/canvas.h"
#include "platform/types.h"

namespace ostrel::platform {

// Virtual key codes the engine asks about (the Windows values).
enum VirtualKey : int {
  VK_Back = 0x08, VK_Tab = 0x09, VK_Return = 0x0D, VK_Shift = 0x10, VK_Control = 0x11,
  VK_Menu = 0x12, VK_Prior = 0x21, VK_Next = 0x22, VK_End = 0x23, VK_Home = 0x24,
  VK_Left = 0x25, VK_Up = 0x26, VK_Right = 0x27, VK_Down = 0x28, VK_Insert = 0x2D,
  VK_Delete = 0x2E, VK_LButton = 0x01, VK_RButton = 0x02, VK_MButton = 0x04,
  VK_Numpad0 = 0x60, VK_Numpad9 = 0x69
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // Whether the key or mouse button was held down when the input message being
  // handled was sent: the state that goes with the message, not the device's
  // now (input that arrives in one batch has already let go of Shift by the time
  // its first key is handled), and the logical button (VK_LButton is the
  // primary button, the right one with the buttons swapped).
  virtual bool KeyHeld(int virtualKey) const = 0;
  // Whether the key is down on the device right now: for long work that
  // handles no messages meanwhile (Escape stopping a search).
  virtual bool KeyDownNow(int virtualKey) const = 0;
  virtual Point CursorPos() const = 0;  // screen coordinates

  // One-byte conversions between the system's OEM (DOS) and ANSI code pages.
  virtual uint8_t OemToAnsi(uint8_t c) const = 0;
  virtual uint8_t AnsiToOem(uint8_t c) const = 0;

  // RGB value (0x00BBGGRR) of a system colour index (COLOR_WINDOW and so on).
  virtual uint32_t SysColor(int index) const = 0;

  // A canvas usable for measuring text when no window is painting.
  virtual Canvas& MeasuringCanvas() = 0;
};

// The process-wide instance: Windows calls in the win32 build, scripted and
// table-driven stand-ins in the native build.
SystemServices& System();

}  // namespace ostrel::platform
