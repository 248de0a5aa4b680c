// Plays what an author does in a plug-in's dialog while the plug-in shows it
// modally: steps queued beforehand run one at a time from a thread timer, which
// fires inside whichever message loop is running (the form's own, or that of a
// system dialog the form opened). Controls are found by the component name the
// plug-in gives them (window property "OstrelName").
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nbhost/console.h"

namespace nbhost {

struct DialogStep {
  int Line = 0;                    // the script line, for failures
  std::string Action;              // "set", "click", "key", "ok", ...
  std::vector<std::string> Words;  // its arguments, host bytes
  // For tests: runs with the window the step acts on; nothing else happens.
  std::function<void(HWND)> Inspect;
};

// Starts playing queued steps whenever a window of the plug-in is open. A window
// left open with nothing more to do, or a step whose control never shows, fails
// after `patience` and the window is closed, so that no script can hang; the
// failure names script line `line` when no step is waiting.
// With `anyWindow`, every window that opens counts as the plug-in's (a dialog
// opened by a key has no form around it); otherwise only the windows of the
// plug-in's forms do, and steps for them wait while a system dialog the form
// opened is still closing.
void StartDialogDriver(Console& out, HWND hostWindow, int line, bool anyWindow = false,
                       DWORD patienceMs = 5000);
// Stops playing; the queued steps stay.
void StopDialogDriver();
void QueueDialogStep(DialogStep step);
// Steps not played yet; they are dropped.
size_t DropDialogSteps();
size_t QueuedDialogSteps();
// While a window of the plug-in stays open between the script's commands (a
// modeless one: the host's window is enabled), plays the queued steps in it now,
// handling messages until they are done or the patience is spent; false when no
// such window is open.
bool PlayDialogStepsNow(Console& out, HWND hostWindow, int line);

// The window a person would act on now: the enabled, visible top-level window
// of this thread other than the host's own; null when there is none.
HWND OpenModalWindow(HWND hostWindow);

// The named control inside `root` (at any depth), or null. In a window whose
// controls have no component names (the paste's "Select Data Format"), a
// control is named by its text.
HWND FindNamedControl(HWND root, std::string_view name);
// The component name of a window, empty when it has none.
std::string ControlName(HWND window);
std::wstring WindowText(HWND window);

// Lists the window's named controls, one line each: name, class, position and
// size in the client area, visible or hidden, enabled or disabled, text.
void ShowControls(Console& out, HWND root);

}  // namespace nbhost
