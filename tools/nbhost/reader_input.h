// What a reader does with keyboard and mouse, sent through the system's input
// queue (SendInput): the window under the pointer or with the focus receives
// real messages, and the key state it asks for is the real one.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace nbhost {

// Modifier keys held during a key, click, drag or wheel movement.
using Modifiers = unsigned;
enum : Modifiers { kShiftHeld = 1, kCtrlHeld = 2, kAltHeld = 4 };

struct KeyStroke {
  WORD Key = 0;  // virtual key code
  Modifiers Held = 0;
};

// "Right", "ctrl+shift+z", "alt+F4", "Delete", "a", "5": key names without regard
// to case, modifiers joined with "+". None when a name is unknown.
std::optional<KeyStroke> ParseKeyStroke(std::string_view text);
// "ctrl", "shift+alt", ...; none when a name is unknown.
std::optional<Modifiers> ParseModifiers(std::string_view text);
// The key stroke as scripts write it.
std::string KeyStrokeText(const KeyStroke& stroke);

// The key functions send their whole gesture and return once the system took
// it; the caller lets the windows handle it (ObjectWindows::Settle). The pointer
// functions hand the windows each step before the next. All throw
// std::runtime_error when the system refuses the input.
void PressKey(const KeyStroke& stroke);
// Types host bytes (the system's ANSI code page): a character the keyboard has is typed with its
// key (and Shift), any other as a Unicode character.
void TypeText(std::string_view text);
// Points are in screen coordinates.
void Click(POINT at, Modifiers held, bool twice);
// Press at `from`, move to `to` in a few steps (handling messages between them),
// release there.
void Drag(POINT from, POINT to, Modifiers held);
// Notches away from the person when positive, towards when negative.
void Wheel(POINT at, int notches, Modifiers held);

}  // namespace nbhost
