// What a reader and NeoBook do to an object's control: keys, typed text, clicks,
// drags and the wheel through the system's input queue; resizing, disabling,
// enabling and painting through NeoBook's control message 0x4FA; pictures of the
// page and of a control's own painting, with checks of their pixels; keeping the
// publication open for a person; the process's system objects.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/host_text.h"
#include "tools/nbhost/reader_input.h"
#include "tools/nbhost/resource_counts.h"

namespace nbhost {

namespace {

// NeoBook's control message and its requests (LParam).
constexpr UINT kControlMessage = WM_USER + 250;
constexpr LPARAM kFitToObject = 4, kPaintInto = 5, kDisable = 7, kEnable = 8;
// What Ostrel editors answer about where they show a byte.
constexpr char kCellOfPositionMessage[] = "Ostrel.CellOfPosition";
// Unpainted parts of a control's painting show in this colour.
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

HWND ObjectNamed(Session& s, const ScriptLine& line, size_t word) {
  HWND object = s.host.Objects.Find(line.Words.at(word));
  if (!object) throw ScriptError(line.Number, "no object named " + HostToUtf8(line.Words[word]));
  return object;
}

// The control a plug-in placed into the object (an editor).
HWND ControlNamed(Session& s, const ScriptLine& line, size_t word) {
  ObjectNamed(s, line, word);
  HWND control = s.host.Objects.ControlOf(line.Words[word]);
  if (!control)
    throw ScriptError(line.Number, "the object " + HostToUtf8(line.Words[word]) + " holds no control");
  return control;
}

// Sends the control message to every control in the object, as NeoBook does.
void SendToControls(HWND object, WPARAM wParam, LPARAM request) {
  for (HWND child = GetWindow(object, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageA(child, kControlMessage, wParam, request);
}

// The keyboard goes to the control, as when the reader clicked into it.
void Focus(Session& s, HWND control) {
  SetForegroundWindow(s.host.Objects.MainWindow());
  SetFocus(control);
  ObjectWindows::Settle();
}

// "with MODIFIERS" at word `at`, or none when the line ends there.
Modifiers ModifiersAt(const ScriptLine& line, size_t at) {
  if (line.Words.size() == at) return 0;
  if (line.Words.size() != at + 2 || line.Words[at] != "with")
    throw ScriptError(line.Number, "expected \"with MODIFIERS\" at the end of the line");
  std::optional<Modifiers> held = ParseModifiers(line.Words[at + 1]);
  if (!held) throw ScriptError(line.Number, "unknown modifiers " + HostToUtf8(line.Words[at + 1]));
  return *held;
}

struct Target {
  POINT Screen;
  std::string Text;  // as printed
  size_t Words;      // words the target took
};

// "byte N" (the byte's cell in the hex pane), "char N" (in the character pane) or
// "at X Y" (client pixels of the control), beginning at word `at`.
Target TargetAt(const ScriptLine& line, size_t at, HWND control) {
  if (line.Words.size() < at + 2) throw ScriptError(line.Number, "expected byte N, char N or at X Y");
  const std::string& kind = line.Words[at];
  POINT point{};
  Target target;
  if (kind == "at") {
    if (line.Words.size() < at + 3) throw ScriptError(line.Number, "expected at X Y");
    point = {IntegerWord(line, at + 1), IntegerWord(line, at + 2)};
    target.Text = "at " + std::to_string(point.x) + "," + std::to_string(point.y);
    target.Words = 3;
  } else if (kind == "byte" || kind == "char") {
    const int32_t position = IntegerWord(line, at + 1);
    const UINT query = RegisterWindowMessageA(kCellOfPositionMessage);
    const LRESULT cell = SendMessageA(control, query, static_cast<WPARAM>(position), kind == "char");
    if (cell == -1 || cell == 0)
      throw ScriptError(line.Number, kind + " " + std::to_string(position) + " is not in view");
    point = {static_cast<short>(LOWORD(cell)), static_cast<short>(HIWORD(cell))};
    target.Text = kind + " " + std::to_string(position) + " (at " + std::to_string(point.x) + "," +
                  std::to_string(point.y) + ")";
    target.Words = 2;
  } else {
    throw ScriptError(line.Number, "expected byte N, char N or at X Y, not " + HostToUtf8(kind));
  }
  ClientToScreen(control, &point);
  target.Screen = point;
  return target;
}

std::string WithText(Modifiers held) {
  if (held == 0) return "";
  std::string text = " with ";
  if (held & kShiftHeld) text += "shift+";
  if (held & kCtrlHeld) text += "ctrl+";
  if (held & kAltHeld) text += "alt+";
  text.pop_back();
  return text;
}

void Keep(Session& s, const ScriptLine& line, const std::string& path, screenshot::Image picture) {
  if (picture.Empty()) throw ScriptError(line.Number, "nothing to take a picture of");
  if (!screenshot::WritePng(path, picture)) throw ScriptError(line.Number, "cannot write " + path);
  // A screenshot shows the page as a person sees it; a forced repaint that draws
  // something else means the person saw a stale picture.
  if (!picture.Stale.empty()) s.host.Out.Fail(line.Number, "the page was stale: " + picture.Stale);
  s.host.LastPicture = std::move(picture);
}

// Red, green and blue as six hexadecimal digits: RRGGBB.
COLORREF ColorWord(const ScriptLine& line, size_t index) {
  const std::string& word = line.Words.at(index);
  if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw ScriptError(line.Number, "a colour is written RRGGBB, not " + HostToUtf8(word));
  const unsigned long rgb = std::stoul(word, nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string ColorText(COLORREF color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

}  // namespace

void RunKey(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  std::vector<KeyStroke> strokes;
  for (size_t i = 2; i < line.Words.size(); ++i) {
    std::optional<KeyStroke> stroke = ParseKeyStroke(line.Words[i]);
    if (!stroke) throw ScriptError(line.Number, "unknown key " + HostToUtf8(line.Words[i]));
    strokes.push_back(*stroke);
  }
  std::string shown = "key " + Quoted(line.Words[1]);
  for (const KeyStroke& stroke : strokes) shown += " " + KeyStrokeText(stroke);
  s.host.Out.Line(shown);
  Focus(s, control);
  WithDialogs(s, line, DialogOpener::kReader, [&] {
    for (const KeyStroke& stroke : strokes) {
      PressKey(stroke);
      ObjectWindows::Settle();
    }
  });
}

void RunType(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  s.host.Out.Line("type " + Quoted(line.Words[1]) + " " + Quoted(line.Words[2]));
  Focus(s, control);
  WithDialogs(s, line, DialogOpener::kReader, [&] {
    TypeText(line.Words[2]);
    ObjectWindows::Settle();
  });
}

void RunClick(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  Target target = TargetAt(line, 2, control);
  Modifiers held = ModifiersAt(line, 2 + target.Words);
  const bool twice = line.Words[0] == "double-click";
  s.host.Out.Line(line.Words[0] + " " + Quoted(line.Words[1]) + " " + target.Text + WithText(held));
  WithDialogs(s, line, DialogOpener::kReader, [&] {
    Click(target.Screen, held, twice);
    ObjectWindows::Settle();
  });
}

void RunDrag(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  Target from = TargetAt(line, 2, control);
  const size_t to = 2 + from.Words;
  if (line.Words.size() <= to || line.Words[to] != "to")
    throw ScriptError(line.Number, "usage: drag OBJECT FROM to TO [with MODIFIERS]");
  Target end = TargetAt(line, to + 1, control);
  Modifiers held = ModifiersAt(line, to + 1 + end.Words);
  s.host.Out.Line("drag " + Quoted(line.Words[1]) + " " + from.Text + " to " + end.Text +
                  WithText(held));
  WithDialogs(s, line, DialogOpener::kReader, [&] {
    Drag(from.Screen, end.Screen, held);
    ObjectWindows::Settle();
  });
}

void RunWheel(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  const int32_t notches = IntegerWord(line, 2);
  Modifiers held = ModifiersAt(line, 3);
  RECT box{};
  GetClientRect(control, &box);
  POINT centre{box.right / 2, box.bottom / 2};
  ClientToScreen(control, &centre);
  s.host.Out.Line("wheel " + Quoted(line.Words[1]) + " " + std::to_string(notches) + WithText(held));
  Focus(s, control);
  WithDialogs(s, line, DialogOpener::kReader, [&] {
    Wheel(centre, notches, held);
    ObjectWindows::Settle();
  });
}

// NeoBook resizes the object's window, then tells its controls to fill it again.
void RunResize(Session& s, const ScriptLine& line) {
  HWND object = ObjectNamed(s, line, 1);
  const int32_t width = IntegerWord(line, 2), height = IntegerWord(line, 3);
  s.host.Out.Line("resize " + Quoted(line.Words[1]) + " to " + std::to_string(width) + "x" +
                  std::to_string(height));
  SetWindowPos(object, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendToControls(object, 0, kFitToObject);
}

void RunEnable(Session& s, const ScriptLine& line) {
  const bool enable = line.Words[0] == "enable";
  HWND object = ObjectNamed(s, line, 1);
  s.host.Out.Line(line.Words[0] + " " + Quoted(line.Words[1]));
  SendToControls(object, 0, enable ? kEnable : kDisable);
}

// The control paints itself into a memory device context the size of its
// window, which starts out magenta so that what it leaves unpainted shows.
void RunPaint(Session& s, const ScriptLine& line) {
  HWND control = ControlNamed(s, line, 1);
  RECT box{};
  GetWindowRect(control, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width > 0 ? width : 1, height > 0 ? height : 1);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH unpainted = CreateSolidBrush(kUnpainted);
  FillRect(memory, &all, unpainted);
  DeleteObject(unpainted);
  SendMessageA(control, kControlMessage, reinterpret_cast<WPARAM>(memory), kPaintInto);
  screenshot::Image picture = screenshot::CaptureDC(memory, 0, 0, width, height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  Keep(s, line, line.Words[2], std::move(picture));
  s.host.Out.Line("paint " + Quoted(line.Words[1]) + " " + std::to_string(width) + "x" +
                  std::to_string(height) + " into " + Quoted(line.Words[2]));
}

// The publication window's client area as a person sees it, or the part of it
// that one object covers.
void RunScreenshot(Session& s, const ScriptLine& line) {
  HWND main = s.host.Objects.MainWindow();
  screenshot::Image picture = screenshot::CaptureClient(main);
  std::string what = "the page";
  if (line.Words.size() == 3) {
    HWND object = ObjectNamed(s, line, 2);
    RECT box{};
    GetWindowRect(object, &box);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&box), 2);
    picture = picture.Crop(box.left, box.top, box.right - box.left, box.bottom - box.top);
    what = Quoted(line.Words[2]);
  }
  Keep(s, line, line.Words[1], std::move(picture));
  s.host.Out.Line("screenshot of " + what + " " + std::to_string(s.host.LastPicture.Width) + "x" +
                  std::to_string(s.host.LastPicture.Height) + " into " + Quoted(line.Words[1]));
}

void RunExpectPixel(Session& s, const ScriptLine& line) {
  const int32_t x = IntegerWord(line, 1), y = IntegerWord(line, 2);
  const COLORREF want = ColorWord(line, 3);
  if (s.host.LastPicture.Empty()) throw ScriptError(line.Number, "no picture was taken yet");
  const COLORREF have = s.host.LastPicture.At(x, y);
  if (have == CLR_INVALID)
    s.host.Out.Fail(line.Number, "pixel " + std::to_string(x) + "," + std::to_string(y) +
                                     " lies outside the picture");
  else if (have != want)
    s.host.Out.Fail(line.Number, "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                                     ColorText(have) + ", expected " + ColorText(want));
}

void RunExpectPicture(Session& s, const ScriptLine& line) {
  const int32_t width = IntegerWord(line, 1), height = IntegerWord(line, 2);
  const screenshot::Image& picture = s.host.LastPicture;
  if (picture.Width != width || picture.Height != height)
    s.host.Out.Fail(line.Number, "the picture is " + std::to_string(picture.Width) + "x" +
                                     std::to_string(picture.Height) + ", expected " +
                                     std::to_string(width) + "x" + std::to_string(height));
}

// For a person trying a plug-in by hand: the page stays and takes input until
// its window is closed.
void RunHold(Session& s, const ScriptLine&) {
  s.host.Out.Line("holding the publication open: close its window to go on");
  MSG message;
  while (!ObjectWindows::Closed() && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  s.host.Out.Line("the publication window was closed");
}

void RunResources(Session& s, const ScriptLine&) {
  s.host.Out.Line("resources " + ResourceText(CountResources()));
}

}  // namespace nbhost
