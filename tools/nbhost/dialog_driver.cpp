/*
 * Plays queued dialog steps into whatever window sits above the host window on this thread, driven
 * by a thread timer. StartDialogDriver sets the timer, and each Tick finds that window with
 * OpenModalWindow and plays the front step in the global Driver. A step that cannot act yet
 * returns kWait. Once the wait outlasts PatienceMs, the driver fails the line, drops the step and
 * closes the window. Keys and clicks are posted into the message queue as a person's input would
 * be. PlayDialogStepsNow pumps messages itself until the queue empties.
 */
#include "tools/nbhost/dialog_driver.h"

#include <colordlg.h>
#include <dlgs.h>

#include <cstdlib>
#include <deque>

#include "tools/nbhost/host_text.h"
#include "tools/screenshot/screenshot.h"

namespace nbhost {

namespace {

// The property holds an atom whose name is the control's name; ControlName reads it back.
constexpr const wchar_t* kNameProperty = L"OstrelName";  // the plug-in's control names
// Sets the timer period, and also how long PlayDialogStepsNow sleeps while no message is waiting.
constexpr UINT kTickMs = 10;

// kWait leaves the step at the front so that the next tick tries it again.
enum class Outcome { kDone, kWait };

// There is one instance of this, g_driver, which Start, Stop and the queue functions share.
struct Driver {
  Console* Out = nullptr;
  HWND HostWindow = nullptr;
  DWORD PatienceMs = 5000;
  // When set, IsPluginWindow holds for every window, so steps never wait for a plug-in window to
  // appear.
  bool AnyWindow = false;
  UINT_PTR Timer = 0;
  std::deque<DialogStep> Steps;
  // Busy stops a tick that fires inside a nested message loop, opened by a running step, from
  // re-entering the driver.
  bool Busy = false;
  DWORD WaitingSince = 0;  // when the current wait began; 0 while not waiting
  int Line = 0;            // the script line of the call that opened the window
};

Driver g_driver;

std::string Utf8(std::wstring_view text) { return HostToUtf8(WideToHost(text)); }

void Fail(int line, const std::string& message) { g_driver.Out->Fail(line, message); }

void Say(const std::string& text) { g_driver.Out->Line("  dialog: " + text); }

// The buffer holds 128 characters and starts empty, so a failed call yields an empty class name.
std::wstring ClassOf(HWND window) {
  wchar_t name[128] = L"";
  GetClassNameW(window, name, 128);
  return name;
}

bool IsPluginWindow(HWND window) {
  return g_driver.AnyWindow || GetPropW(window, kNameProperty) != nullptr;
}

// This is the EnumThreadWindows callback. It skips the host window, hidden or disabled windows,
// combo drop-down lists and tooltips, and the first other window ends the enumeration.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM found) {
  auto* result = reinterpret_cast<HWND*>(found);
  if (window == g_driver.HostWindow || !IsWindowVisible(window) || !IsWindowEnabled(window))
    return TRUE;
  std::wstring windowClass = ClassOf(window);
  if (windowClass == L"ComboLBox" || windowClass == L"tooltips_class32") return TRUE;
  *result = window;
  return FALSE;
}

struct NameSearch {
  std::string Name;
  HWND Found = nullptr;
};

// The result is matched on the name held in the property, not on the window text.
BOOL CALLBACK MatchName(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<NameSearch*>(search);
  if (ControlName(window) != s->Name) return TRUE;
  s->Found = window;
  return FALSE;
}

// --- input as a person gives it: messages in the window's queue -------------------

struct KeyName {
  const char* Name;
  UINT Key;
  bool Shift;
  bool Alt = false;  // a system key: Alt held down with it
};
// Entries with Alt set are sent as WM_SYSKEYDOWN and WM_SYSKEYUP with the context bit set.
constexpr KeyName kKeys[] = {
    {"alt+down", VK_DOWN, false, true}, {"alt+up", VK_UP, false, true},
    {"tab", VK_TAB, false},     {"shift+tab", VK_TAB, true}, {"enter", VK_RETURN, false},
    {"escape", VK_ESCAPE, false}, {"space", VK_SPACE, false}, {"up", VK_UP, false},
    {"down", VK_DOWN, false},   {"left", VK_LEFT, false},    {"right", VK_RIGHT, false},
    {"home", VK_HOME, false},   {"end", VK_END, false},      {"f4", VK_F4, false},
    {"backspace", VK_BACK, false}, {"delete", VK_DELETE, false}, {"f3", VK_F3, false},
    {"shift+f3", VK_F3, true},
};

// Changes only this thread's keyboard state, so the receiving window's GetKeyState sees Shift
// down; 0x80 marks a key as held. No real key event is generated.
void HoldShift(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  SetKeyboardState(keys);
}

// Posts the key to the focused window; the form's message loop handles it as it
// handles a typed key (dialog navigation, then translation into characters).
bool PostKey(std::string_view name, int line) {
  // Returns true for any known key name, even when it failed for lack of focus, so the caller
  // reports "no key" only for an unknown name.
  for (const KeyName& key : kKeys) {
    if (name != key.Name) continue;
    HWND focus = GetFocus();
    if (!focus) {
      Fail(line, "no window has the keyboard focus");
      return true;
    }
    UINT scan = MapVirtualKeyW(key.Key, MAPVK_VK_TO_VSC);
    // The repeat count of 1 is in the low bits and the scan code is in bits 16 to 23.
    LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    // Bit 30 marks the key as previously down, and bit 31 marks the transition as a release.
    LPARAM up = down | (LPARAM{1} << 30) | static_cast<LPARAM>(0x80000000u);
    if (key.Shift) {
      // begin()+1 works because RunStep is playing the front step. WM_TIMER is generated only once
      // the queue holds nothing else, so the posted keys are handled before the release step runs.
      HoldShift(true);
      // Let go once the posted key has been handled: the step after this one.
      g_driver.Steps.insert(g_driver.Steps.begin() + 1, {line, "release-shift", {}, nullptr});
    }
    LPARAM alt = key.Alt ? LPARAM{1} << 29 : 0;
    PostMessageW(focus, key.Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.Key, down | alt);
    PostMessageW(focus, key.Alt ? WM_SYSKEYUP : WM_KEYUP, key.Key, up | alt);
    return true;
  }
  return false;
}

// A click in the middle of the control, on the innermost window there.
void PostClick(HWND control) {
  // Starts at the centre of the client area, for example (50,20) in a 100x40 control. It then
  // descends into each child found under that point, mapping the point into the child's
  // coordinates each time, until no deeper child is there.
  RECT client;
  GetClientRect(control, &client);
  POINT point{client.right / 2, client.bottom / 2};
  HWND target = control;
  for (;;) {
    HWND inner = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!inner || inner == target) break;
    MapWindowPoints(target, inner, &point, 1);
    target = inner;
  }
  LPARAM at = MAKELPARAM(point.x, point.y);
  // The move comes first, so controls that track hover see the cursor before the press.
  PostMessageW(target, WM_MOUSEMOVE, 0, at);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(target, WM_LBUTTONUP, 0, at);
}

// Clicks the button with that id if one exists. Otherwise it sends the WM_COMMAND that such a
// click would send.
void PressButton(HWND window, int id) {
  if (HWND button = GetDlgItem(window, id))
    PostMessageW(button, BM_CLICK, 0, 0);
  else
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// --- the system dialogs a form opens ----------------------------------------------

Outcome ChooseFile(HWND dialog, const DialogStep& step) {
  // The word "cancel" always means the Cancel button, so a file of that name cannot be chosen.
  const std::string& path = step.Words.at(0);
  if (path == "cancel") {
    PressButton(dialog, IDCANCEL);
  } else {
    // The explorer-style dialog has a combo box for the name, older ones an edit.
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name) name = GetDlgItem(dialog, edt1);
    if (!name) {
      Fail(step.Line, "the open window is no file dialog");
      return Outcome::kDone;
    }
    SetWindowTextW(name, HostToWide(path).c_str());
    PressButton(dialog, IDOK);
  }
  Say("file " + Quoted(path));
  return Outcome::kDone;
}

// The word is '$' followed by hex digits, parsed up to the first non-hex character. For example,
// "$0000FF" gives red 255, green 0 and blue 0, because red is the low byte of a COLORREF.
Outcome ChooseColour(HWND dialog, const DialogStep& step) {
  const std::string& word = step.Words.at(0);
  if (word == "cancel") {
    PressButton(dialog, IDCANCEL);
  } else {
    HWND red = GetDlgItem(dialog, COLOR_RED);
    if (!red || word.size() < 2 || word[0] != '$') {
      Fail(step.Line, red ? "colour needs $00BBGGRR or cancel" : "the open window is no colour dialog");
      return Outcome::kDone;
    }
    auto value = static_cast<COLORREF>(std::strtoul(word.c_str() + 1, nullptr, 16));
    // Each field tells the dialog its part of the colour as it changes.
    SetDlgItemInt(dialog, COLOR_RED, GetRValue(value), FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(value), FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(value), FALSE);
    PressButton(dialog, IDOK);
  }
  Say("colour " + word);
  return Outcome::kDone;
}

Outcome ChooseFont(HWND dialog, const DialogStep& step) {
  const std::string& face = step.Words.at(0);
  if (face == "cancel") {
    PressButton(dialog, IDCANCEL);
  } else {
    HWND faces = GetDlgItem(dialog, cmb1);
    std::wstring wide = HostToWide(face);
    // An index of -1 searches the whole list. CB_FINDSTRINGEXACT matches the whole entry, ignoring
    // case.
    LRESULT index = faces ? SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(wide.c_str()))
                          : CB_ERR;
    if (index == CB_ERR) {
      Fail(step.Line, faces ? "the font dialog offers no " + HostToUtf8(face)
                            : "the open window is no font dialog");
      // Cancelling keeps a face that cannot be found from leaving the dialog open until patience
      // runs out.
      PressButton(dialog, IDCANCEL);
      return Outcome::kDone;
    }
    SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand for the
    // dialog to update its other fields.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
    PressButton(dialog, IDOK);
  }
  Say("font " + Quoted(face));
  return Outcome::kDone;
}

// --- expectations -----------------------------------------------------------------

bool HasState(HWND control, std::string_view state, bool& known) {
  known = true;
  if (state == "visible") return IsWindowVisible(control);
  if (state == "hidden") return !IsWindowVisible(control);
  if (state == "enabled") return IsWindowEnabled(control);
  if (state == "disabled") return !IsWindowEnabled(control);
  if (state == "checked") return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (state == "unchecked") return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
  if (state == "focused") {
    HWND focus = GetFocus();
    // Focus on a descendant also counts, for example the edit inside a combo box.
    return focus && (focus == control || IsChild(control, focus));
  }
  known = false;
  return false;
}

void ExpectText(const DialogStep& step, const std::string& what, const std::wstring& actual,
                const std::string& expected) {
  // The comparison is on host-encoded bytes, the same bytes the script word holds.
  std::string bytes = WideToHost(actual);
  if (bytes != expected)
    Fail(step.Line, what + " is " + Quoted(bytes) + ", expected " + Quoted(expected));
}

// --- the steps --------------------------------------------------------------------

Outcome RunStep(HWND top, DialogStep& step) {
  // A step with an Inspect callback bypasses every action below and is always done after one call.
  if (step.Inspect) {
    step.Inspect(top);
    return Outcome::kDone;
  }
  const std::string& action = step.Action;
  if (action == "release-shift") {
    HoldShift(false);
    return Outcome::kDone;
  }
  // Steps on whichever window is open, a system dialog included.
  if (action == "show") {
    ShowControls(*g_driver.Out, top);
    return Outcome::kDone;
  }
  if (action == "screenshot") {
    // The whole window, frame and caption included, as a person sees it.
    const std::string& path = step.Words.at(0);
    const screenshot::Image picture = screenshot::CaptureWindow(top);
    if (!screenshot::WritePng(path, picture)) Fail(step.Line, "cannot write " + HostToUtf8(path));
    if (!picture.Stale.empty()) Fail(step.Line, "the window was stale: " + picture.Stale);
    Say("screenshot " + Quoted(path));
    return Outcome::kDone;
  }
  if (action == "expect-caption") {
    ExpectText(step, "the caption", WindowText(top), step.Words.at(0));
    return Outcome::kDone;
  }
  // The system dialogs: wait until the form has opened one.
  bool systemStep = action == "file" || action == "colour" || action == "font";
  // While the top window is still the plug-in's own, the form has not opened the system dialog
  // yet, so the step waits.
  if (systemStep) {
    if (IsPluginWindow(top)) return Outcome::kWait;
    if (action == "file") return ChooseFile(top, step);
    if (action == "colour") return ChooseColour(top, step);
    return ChooseFont(top, step);
  }
  // This mirrors the check above: a step meant for the plug-in's window waits while a system
  // dialog is on top.
  if (!IsPluginWindow(top)) return Outcome::kWait;  // a system dialog is still closing
  // Keys go where the focus is, which only the active window has.
  if (GetActiveWindow() != top) SetForegroundWindow(top);

  if (action == "ok") { Say("ok"); PressButton(top, IDOK); return Outcome::kDone; }
  if (action == "cancel") { Say("cancel"); PressButton(top, IDCANCEL); return Outcome::kDone; }
  if (action == "close") { Say("close"); PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0); return Outcome::kDone; }
  if (action == "key") {
    Say("key " + step.Words.at(0));
    if (!PostKey(step.Words.at(0), step.Line)) Fail(step.Line, "no key " + step.Words.at(0));
    return Outcome::kDone;
  }
  if (action == "type") {
    HWND focus = GetFocus();
    Say("type " + Quoted(step.Words.at(0)));
    // Each UTF-16 unit is posted separately, with a repeat count of 1, to whichever window has
    // focus now.
    for (wchar_t c : HostToWide(step.Words.at(0))) PostMessageW(focus, WM_CHAR, c, 1);
    return Outcome::kDone;
  }
  // The rest name a control.
  HWND control = FindNamedControl(top, step.Words.at(0));
  // The control may not exist yet, for example while the form is still being built, so the step is
  // retried.
  if (!control) return Outcome::kWait;
  const std::string& name = step.Words.at(0);
  if (action == "set") {
    Say("set " + name + " " + Quoted(step.Words.at(1)));
    SetWindowTextW(control, HostToWide(step.Words.at(1)).c_str());
  } else if (action == "click") {
    Say("click " + name);
    PostClick(control);
  } else if (action == "focus") {
    Say("focus " + name);
    // A TRUE lParam makes wParam a handle, and focus moves the way the dialog manager moves it,
    // default button included.
    SendMessageW(top, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  } else if (action == "expect") {
    ExpectText(step, name, WindowText(control), step.Words.at(1));
  } else if (action == "expect-state") {
    // Every state word is checked, and each miss is reported separately.
    for (size_t i = 1; i < step.Words.size(); ++i) {
      bool known = false;
      bool holds = HasState(control, step.Words[i], known);
      if (!known) Fail(step.Line, "no state " + step.Words[i]);
      else if (!holds) Fail(step.Line, name + " is not " + step.Words[i]);
    }
  } else {
    Fail(step.Line, "no dialog step " + action);
  }
  return Outcome::kDone;
}

// The plug-in's windows get a system close. System dialogs get their Cancel button instead.
void CloseLeftWindow(HWND top) {
  if (IsPluginWindow(top))
    PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    PressButton(top, IDCANCEL);
}

struct ControlLister {
  Console* Out;
  HWND Root;
};

// Lists only named controls. Each position is in root client coordinates, and a control counts as
// visible by its own WS_VISIBLE bit, even when its parent is hidden. For example, a line reads:
// Name Edit 10,20 100x24 "text".
BOOL CALLBACK ListControl(HWND window, LPARAM data) {
  auto* lister = reinterpret_cast<ControlLister*>(data);
  std::string name = ControlName(window);
  if (name.empty()) return TRUE;
  RECT r;
  GetWindowRect(window, &r);
  // Treats the RECT as two POINTs and maps both corners from screen coordinates.
  MapWindowPoints(nullptr, lister->Root, reinterpret_cast<POINT*>(&r), 2);
  bool visible = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
  lister->Out->Line("    " + name + " " + Utf8(ClassOf(window)) + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
                    std::to_string(r.bottom - r.top) + (visible ? "" : " hidden") +
                    (IsWindowEnabled(window) ? "" : " disabled") + " " +
                    Quoted(WideToHost(WindowText(window))));
  return TRUE;
}

// What the driver waits for, for the failure that ends the wait.
std::string WaitingFor(const Driver& d) {
  if (d.Steps.empty()) return "nothing more to do in";
  const DialogStep& step = d.Steps.front();
  return "waited in vain for " + step.Action + (step.Words.empty() ? "" : " " + step.Words[0]) +
         " in";
}

// Plays the next step, or counts how long nothing could be played; after the
// patience is spent, the step is dropped and the open window closed.
void PlayNextStep(Driver& d, HWND top) {
  // Starts as kWait so that an empty queue under an open window counts as waiting.
  Outcome outcome = Outcome::kWait;
  int line = d.Steps.empty() ? d.Line : d.Steps.front().Line;
  if (!d.Steps.empty()) {
    outcome = RunStep(top, d.Steps.front());
    if (outcome == Outcome::kDone) d.Steps.pop_front();
  }
  // A modeless window may stay open with nothing to do; a modal one may not.
  const bool modeless = d.Steps.empty() && d.HostWindow && IsWindowEnabled(d.HostWindow);
  if (outcome == Outcome::kDone || modeless) {
    d.WaitingSince = 0;
  } else if (d.WaitingSince == 0) {
    d.WaitingSince = GetTickCount();
  } else if (GetTickCount() - d.WaitingSince > d.PatienceMs) {
    Fail(line, WaitingFor(d) + " the open window " + Quoted(WideToHost(WindowText(top))) +
                   "; closing it");
    if (!d.Steps.empty()) d.Steps.pop_front();
    CloseLeftWindow(top);
    d.WaitingSince = 0;
  }
}

// Runs inside whichever message loop is dispatching: nothing may be thrown
// back through its frames, and a step that opens a nested loop is not re-entered.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  Driver& d = g_driver;
  if (d.Busy) return;
  d.Busy = true;
  try {
    // With no window open there is nothing to wait on, so the wait clock is reset.
    if (HWND top = OpenModalWindow(d.HostWindow))
      PlayNextStep(d, top);
    else
      d.WaitingSince = 0;
  } catch (const std::exception& e) {
    Fail(d.Steps.empty() ? d.Line : d.Steps.front().Line, std::string("dialog step failed: ") + e.what());
    if (!d.Steps.empty()) d.Steps.pop_front();
  }
  d.Busy = false;
}

}  // namespace

// Overwrites every setting even while the timer runs, but creates at most one timer. A thread
// timer with no window fires Tick from this thread's message dispatch.
void StartDialogDriver(Console& out, HWND hostWindow, int line, bool anyWindow,
                       DWORD patienceMs) {
  g_driver.Out = &out;
  g_driver.AnyWindow = anyWindow;
  g_driver.Line = line;
  g_driver.HostWindow = hostWindow;
  g_driver.PatienceMs = patienceMs;
  if (!g_driver.Timer) g_driver.Timer = SetTimer(nullptr, 0, kTickMs, &Tick);
}

// The queued steps survive; only the timer and the wait clock are reset.
void StopDialogDriver() {
  if (g_driver.Timer) KillTimer(nullptr, g_driver.Timer);
  g_driver.Timer = 0;
  g_driver.WaitingSince = 0;
}

void QueueDialogStep(DialogStep step) { g_driver.Steps.push_back(std::move(step)); }

// Releases Shift as well, in case the release step of a shifted key is among those dropped.
size_t DropDialogSteps() {
  size_t left = g_driver.Steps.size();
  g_driver.Steps.clear();
  HoldShift(false);
  return left;
}

size_t QueuedDialogSteps() { return g_driver.Steps.size(); }

// Returns false and plays nothing when there is no host, the host is disabled, or no other window
// is open. Otherwise it pumps messages until the queue empties or the patience plus one second has
// passed, which lets the driver's own patience fail first. It returns true even if steps remain.
bool PlayDialogStepsNow(Console& out, HWND hostWindow, int line) {
  if (!hostWindow || !IsWindowEnabled(hostWindow) || !OpenModalWindow(hostWindow)) return false;
  StartDialogDriver(out, hostWindow, line);
  const DWORD start = GetTickCount();
  MSG msg;
  while (!g_driver.Steps.empty() && GetTickCount() - start < g_driver.PatienceMs + 1000) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Sleeps for up to one tick, or until input arrives.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kTickMs, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A timer left running would keep the queue from settling between inputs.
  StopDialogDriver();
  return true;
}

HWND OpenModalWindow(HWND hostWindow) {
  // Stores the host window so that CollectTopWindow can skip it. The result is null when no other
  // window qualifies.
  g_driver.HostWindow = hostWindow;
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &CollectTopWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK MatchText(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<NameSearch*>(search);
  // Only unnamed controls are matched by text, so a named control is found only by its name.
  if (!ControlName(window).empty() || WideToHost(WindowText(window)) != s->Name) return TRUE;
  s->Found = window;
  return FALSE;
}

// Looks for the name across all descendants first, and only then for an unnamed control showing
// that text, for example an unnamed "OK" button.
HWND FindNamedControl(HWND root, std::string_view name) {
  NameSearch search{std::string(name)};
  EnumChildWindows(root, &MatchName, reinterpret_cast<LPARAM>(&search));
  if (!search.Found) EnumChildWindows(root, &MatchText, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::string ControlName(HWND window) {
  // The property's handle value is an atom. An atom of zero, or a failed lookup, gives length 0
  // and so an empty name.
  auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
  wchar_t name[256];
  UINT length = atom ? GetAtomNameW(atom, name, 256) : 0;
  return Utf8(std::wstring_view(name, length));
}

std::wstring WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  // Adds one for the terminator, then trims to the count actually copied, which may be less than
  // the reported length.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// Prints a header line for root, then one line for each named descendant.
void ShowControls(Console& out, HWND root) {
  out.Line("  dialog " + ControlName(root) + " " + Quoted(WideToHost(WindowText(root))));
  ControlLister lister{&out, root};
  EnumChildWindows(root, &ListControl, reinterpret_cast<LPARAM>(&lister));
}

}  // namespace nbhost
