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

// A pointer event at an absolute place, which SendInput takes in 0 .. 65535 over
// the screen.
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

// Waits until the system's own state of the key or button (what
// GetAsyncKeyState answers, and what the editor asks while it handles a click)
// says down or up: under Wine it follows the messages with a delay.
void AwaitPhysicalState(int virtualKey, bool down) {
  for (int i = 0; i < 100 && (GetAsyncKeyState(virtualKey) < 0) != down; ++i) Sleep(5);
}

// Handles messages until the windows have seen every key of `inputs` go up, and
// the system knows them up.
void AwaitKeyUps(const std::vector<INPUT>& inputs) {
  int ups = 0;
  for (const INPUT& input : inputs)
    if (input.type == INPUT_KEYBOARD && (input.ki.dwFlags & KEYEVENTF_KEYUP)) ++ups;
  ObjectWindows::PumpUntil(WM_KEYUP, WM_SYSKEYUP, ups, 2000);
  for (const INPUT& input : inputs)
    if (input.type == INPUT_KEYBOARD && input.ki.wVk != 0) AwaitPhysicalState(input.ki.wVk, false);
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

// How long no pointer move must come before a button changes.
constexpr DWORD kQuietAfterMove = 30;

// One pointer event at `at`, handled by the window there before the next: the
// windows handle messages until one of `awaited` (or `alsoAwaited`) has come.
// Every event carries its place, and the system's pointer is put there first.
void Pointer(POINT at, DWORD flags, UINT awaited, UINT alsoAwaited, DWORD data = 0) {
  SetCursorPos(at.x, at.y);
  std::vector<INPUT> input = {PointerInput(at, flags, data)};
  Send(input);
  ObjectWindows::PumpUntil(awaited, alsoAwaited, 1, flags == 0 ? 100 : 1000);
}

// The system knows the button down before the window handles the press: the
// editor asks whether it is physically down when the pointer moves.
void Press(POINT at) {
  SetCursorPos(at.x, at.y);
  std::vector<INPUT> input = {PointerInput(at, MOUSEEVENTF_LEFTDOWN)};
  Send(input);
  AwaitPhysicalState(VK_LBUTTON, true);
  ObjectWindows::PumpUntil(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, 1, 1000);
}
void Release(POINT at) {
  Pointer(at, MOUSEEVENTF_LEFTUP, WM_LBUTTONUP, WM_LBUTTONUP);
  AwaitPhysicalState(VK_LBUTTON, false);
}
// Under Wine the late report of a move names the place the pointer had before
// it; moving there twice makes every late report name the same place, so that
// none of them can drag a selection elsewhere or land between a press and its
// release.
void MoveTo(POINT at) {
  for (int i = 0; i < 2; ++i) Pointer(at, 0, WM_MOUSEMOVE, WM_MOUSEMOVE);
  ObjectWindows::DrainMoves(kQuietAfterMove);
}

// The modifier keys go down before a gesture and up after it, in reverse.
void Modifier(Modifiers held, bool up) {
  std::vector<INPUT> keys;
  for (const auto& m : kModifierKeys)
    if (held & m.Held) keys.insert(up ? keys.begin() : keys.end(), KeyInput(m.Key, up));
  Send(keys);
  if (up) {
    AwaitKeyUps(keys);
    return;
  }
  for (const INPUT& key : keys) AwaitPhysicalState(key.ki.wVk, true);
  ObjectWindows::PumpUntil(WM_KEYDOWN, WM_SYSKEYDOWN, static_cast<int>(keys.size()), 1000);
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
  AwaitKeyUps(inputs);
}

void TypeText(std::string_view text) {
  std::vector<INPUT> inputs;
  for (char byte : text) {
    wchar_t character = 0;
    MultiByteToWideChar(HostCodePage(), 0, &byte, 1, &character, 1);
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
  AwaitKeyUps(inputs);
}

void Click(POINT at, Modifiers held, bool twice) {
  MoveTo(at);
  Modifier(held, false);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    Press(at);
    Release(at);
  }
  Modifier(held, true);
}

void Drag(POINT from, POINT to, Modifiers held) {
  MoveTo(from);
  Modifier(held, false);
  Press(from);
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step)
    MoveTo({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
  Release(to);
  Modifier(held, true);
}

void Wheel(POINT at, int notches, Modifiers held) {
  MoveTo(at);
  Modifier(held, false);
  // One movement per notch, as a wheel with notches sends them.
  const int delta = notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    Pointer(at, MOUSEEVENTF_WHEEL, WM_MOUSEWHEEL, WM_MOUSEWHEEL, static_cast<DWORD>(delta));
  Modifier(held, true);
}

}  // namespace nbhost
