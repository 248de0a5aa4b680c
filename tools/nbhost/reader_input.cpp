#include "tools/nbhost/reader_input.h"

#include <stdexcept>
#include <vector>

#include "tools/nbhost/host_text.h"
#include "tools/nbhost/object_windows.h"

namespace nbhost {

namespace {

struct NamedKey {
  const char* Name;
  WORD Key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Home", VK_HOME},     {"End", VK_END},       {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Backspace", VK_BACK}, {"Tab", VK_TAB},
    {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},   {"F1", VK_F1},
    {"F2", VK_F2},         {"F3", VK_F3},         {"F4", VK_F4},         {"F5", VK_F5},
    {"F6", VK_F6},         {"F7", VK_F7},         {"F8", VK_F8},         {"F9", VK_F9},
    {"F10", VK_F10},       {"F11", VK_F11},       {"F12", VK_F12},
};

constexpr struct {
  const char* Name;
  Modifiers Held;
  WORD Key;
} kModifierKeys[] = {
    {"shift", kShiftHeld, VK_SHIFT},
    {"ctrl", kCtrlHeld, VK_CONTROL},
    {"alt", kAltHeld, VK_MENU},
};

bool SameName(std::string_view a, std::string_view b) {
  LatinCaseLess less;
  return !less(a, b) && !less(b, a);
}

std::optional<Modifiers> ModifierNamed(std::string_view name) {
  for (const auto& m : kModifierKeys)
    if (SameName(name, m.Name)) return m.Held;
  return std::nullopt;
}

std::optional<WORD> KeyNamed(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
  }
  for (const NamedKey& k : kNamedKeys)
    if (SameName(name, k.Name)) return k.Key;
  return std::nullopt;
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // The arrows and the block above them are extended keys: without the flag the
  // system may take them for the number pad.
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  return input;
}

INPUT UnicodeInput(wchar_t character, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = character;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

// An absolute pointer position, which SendInput takes in 0 .. 65535 over the screen.
INPUT PointerInput(POINT at, DWORD flags, DWORD data = 0) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x, 65535, width > 1 ? width - 1 : 1);
  input.mi.dy = MulDiv(at.y, 65535, height > 1 ? height - 1 : 1);
  input.mi.mouseData = data;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  if (inputs.empty()) return;
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size())
    throw std::runtime_error("the system refused the input (SendInput sent " +
                             std::to_string(sent) + " of " + std::to_string(inputs.size()) + ")");
}

// The modifier keys go down before the gesture and up after it, in reverse.
std::vector<INPUT> Wrapped(Modifiers held, const std::vector<INPUT>& gesture) {
  std::vector<INPUT> inputs;
  for (const auto& m : kModifierKeys)
    if (held & m.Held) inputs.push_back(KeyInput(m.Key, false));
  inputs.insert(inputs.end(), gesture.begin(), gesture.end());
  for (auto m = std::rbegin(kModifierKeys); m != std::rend(kModifierKeys); ++m)
    if (held & m->Held) inputs.push_back(KeyInput(m->Key, true));
  return inputs;
}

}  // namespace

std::optional<Modifiers> ParseModifiers(std::string_view text) {
  Modifiers held = 0;
  while (!text.empty()) {
    size_t plus = text.find('+');
    std::optional<Modifiers> one = ModifierNamed(text.substr(0, plus));
    if (!one) return std::nullopt;
    held |= *one;
    text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  }
  return held;
}

std::optional<KeyStroke> ParseKeyStroke(std::string_view text) {
  size_t plus = text.rfind('+');
  // A lone "+" or a name ending in "+" names no key.
  if (plus != std::string_view::npos && plus + 1 == text.size()) return std::nullopt;
  std::optional<WORD> key = KeyNamed(plus == std::string_view::npos ? text : text.substr(plus + 1));
  if (!key) return std::nullopt;
  std::optional<Modifiers> held =
      plus == std::string_view::npos ? Modifiers{0} : ParseModifiers(text.substr(0, plus));
  if (!held) return std::nullopt;
  return KeyStroke{*key, *held};
}

std::string KeyStrokeText(const KeyStroke& stroke) {
  std::string text;
  for (const auto& m : kModifierKeys)
    if (stroke.Held & m.Held) text += std::string(m.Name) + "+";
  for (const NamedKey& k : kNamedKeys)
    if (k.Key == stroke.Key) return text + k.Name;
  return text + static_cast<char>(stroke.Key);
}

void PressKey(const KeyStroke& stroke) {
  std::vector<INPUT> inputs = Wrapped(stroke.Held, {KeyInput(stroke.Key, false), KeyInput(stroke.Key, true)});
  Send(inputs);
}

void TypeText(std::string_view text) {
  std::vector<INPUT> inputs;
  for (char byte : text) {
    wchar_t character = 0;
    MultiByteToWideChar(kHostCodePage, 0, &byte, 1, &character, 1);
    const SHORT scan = VkKeyScanW(character);
    const Modifiers held = (HIBYTE(scan) & 1) ? Modifiers{kShiftHeld} : Modifiers{0};
    std::vector<INPUT> stroke;
    if (scan != -1 && (HIBYTE(scan) & ~1) == 0) {
      stroke = Wrapped(held, {KeyInput(LOBYTE(scan), false), KeyInput(LOBYTE(scan), true)});
    } else {
      stroke = {UnicodeInput(character, false), UnicodeInput(character, true)};
    }
    inputs.insert(inputs.end(), stroke.begin(), stroke.end());
  }
  Send(inputs);
}

void Click(POINT at, Modifiers held, bool twice) {
  std::vector<INPUT> gesture = {PointerInput(at, 0), PointerInput(at, MOUSEEVENTF_LEFTDOWN),
                                PointerInput(at, MOUSEEVENTF_LEFTUP)};
  if (twice) {
    gesture.push_back(PointerInput(at, MOUSEEVENTF_LEFTDOWN));
    gesture.push_back(PointerInput(at, MOUSEEVENTF_LEFTUP));
  }
  std::vector<INPUT> inputs = Wrapped(held, gesture);
  Send(inputs);
}

void Drag(POINT from, POINT to, Modifiers held) {
  std::vector<INPUT> press = {PointerInput(from, 0), PointerInput(from, MOUSEEVENTF_LEFTDOWN)};
  for (const auto& m : kModifierKeys)
    if (held & m.Held) press.insert(press.begin(), KeyInput(m.Key, false));
  Send(press);
  ObjectWindows::Settle();
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    POINT at{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps};
    std::vector<INPUT> move = {PointerInput(at, 0)};
    Send(move);
    ObjectWindows::Settle();
  }
  std::vector<INPUT> release = {PointerInput(to, MOUSEEVENTF_LEFTUP)};
  for (auto m = std::rbegin(kModifierKeys); m != std::rend(kModifierKeys); ++m)
    if (held & m->Held) release.push_back(KeyInput(m->Key, true));
  Send(release);
}

void Wheel(POINT at, int notches, Modifiers held) {
  // One movement per notch, as a wheel with notches sends them.
  std::vector<INPUT> gesture = {PointerInput(at, 0)};
  const int delta = notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    gesture.push_back(PointerInput(at, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)));
  std::vector<INPUT> inputs = Wrapped(held, gesture);
  Send(inputs);
}

}  // namespace nbhost
