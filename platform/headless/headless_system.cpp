#include "platform/headless/headless_system.h"

#include "platform/code_pages.h"

namespace ostrel::platform {

namespace headless {

namespace {

// GetSysColor's answers on a freshly installed Windows with its default scheme,
// by COLOR_* index (0x00BBGGRR).
constexpr uint32_t kDefaultSysColors[] = {
    0xC8C8C8,  // COLOR_SCROLLBAR
    0x000000,  // COLOR_BACKGROUND
    0xD1B499,  // COLOR_ACTIVECAPTION
    0xDBCDBF,  // COLOR_INACTIVECAPTION
    0xF0F0F0,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x646464,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0x000000,  // COLOR_CAPTIONTEXT
    0xB4B4B4,  // COLOR_ACTIVEBORDER
    0xFCF7F4,  // COLOR_INACTIVEBORDER
    0xABABAB,  // COLOR_APPWORKSPACE
    0xD77800,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xF0F0F0,  // COLOR_BTNFACE
    0xA0A0A0,  // COLOR_BTNSHADOW
    0x6D6D6D,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0x000000,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x696969,  // COLOR_3DDKSHADOW
    0xE3E3E3,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xE1FFFF,  // COLOR_INFOBK
    0x000000,  // (unused index 25)
    0xCC6600,  // COLOR_HOTLIGHT
    0xEAD1B9,  // COLOR_GRADIENTACTIVECAPTION
    0xF2E4D7,  // COLOR_GRADIENTINACTIVECAPTION
    0xFF9933,  // COLOR_MENUHILIGHT
    0xF0F0F0,  // COLOR_MENUBAR
};

}  // namespace

bool HeadlessSystem::KeyHeld(int virtualKey) const {
  return virtualKey >= 0 && virtualKey < 256 && keys_[virtualKey];
}

uint8_t HeadlessSystem::OemToAnsi(uint8_t c) const { return kOem437ToAnsi1252[c]; }
uint8_t HeadlessSystem::AnsiToOem(uint8_t c) const { return kAnsi1252ToOem437[c]; }

uint32_t HeadlessSystem::SysColor(int index) const {
  constexpr int count = sizeof(kDefaultSysColors) / sizeof(kDefaultSysColors[0]);
  return index >= 0 && index < count ? kDefaultSysColors[index] : 0;  // as Windows: 0
}

void HeadlessSystem::SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) keys_[virtualKey] = down;
}

void HeadlessSystem::Reset() {
  keys_.fill(false);
  cursor_ = {};
}

HeadlessSystem& Scripted() {
  static HeadlessSystem system;
  return system;
}

}  // namespace headless

SystemServices& System() { return headless::Scripted(); }

}  // namespace ostrel::platform
