// The publication's window and its named Rectangle objects, each a real child
// window that a plug-in can place its own windows into.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "tools/nbhost/host_text.h"

namespace nbhost {

class ObjectWindows {
 public:
  // Creates and shows the main window. It is never destroyed: the windows go with
  // the process, and destroying a shown window under Wine without a window
  // manager waits seconds for the X server.
  ObjectWindows();
  ObjectWindows(const ObjectWindows&) = delete;
  ObjectWindows& operator=(const ObjectWindows&) = delete;

  // Creates a visible Rectangle object; the rectangle is in the main window's
  // client coordinates. False when an object of that name exists already.
  bool Define(const std::string& name, int left, int top, int width, int height);

  // The object's window, or null; names match without regard to Latin letter case.
  HWND Find(std::string_view name) const;
  // The window a plug-in placed into the object (its first child), or null.
  HWND ControlOf(std::string_view name) const;

  HWND MainWindow() const { return main_; }

  // A hidden top-level window of class "Progman" titled "Program Manager", as the
  // desktop shell has; made once.
  HWND MakeShellWindow();

  // Handles every message waiting for this thread's windows.
  static void PumpMessages();
  // Handles messages until the queue has stayed empty for a moment: input sent
  // through the system arrives a little after it was sent. Gives up after a
  // quarter of a second, since a running timer never lets the queue rest.
  static void Settle();

  // Handles messages until `count` messages that are `one` or `other` have been
  // handled, or until `timeout` milliseconds have passed (then false). Input sent
  // through the system arrives after a while, and only its own messages tell
  // that it has.
  static bool PumpUntil(UINT one, UINT other, int count, DWORD timeout);

  // Handles messages until no pointer move has come for `quiet` milliseconds
  // (at most half a second): a move handled after the system already knows a
  // button up would be taken for a move without the button.
  static void DrainMoves(DWORD quiet);

  // Whether a person closed the publication window. Closing hides it; like every
  // window of the host it goes only with the process.
  static bool Closed();

 private:
  HWND main_ = nullptr;
  HWND shell_ = nullptr;
  std::map<std::string, HWND, LatinCaseLess> objects_;
};

}  // namespace nbhost
