// The native build has no window system: controls stay without a window, as an
// editor does whose host names no window.
#include "platform/control_window.h"

namespace ostrel::platform {

std::unique_ptr<ControlWindow> CreateControlWindow(WindowHandle, const Rect&,
                                                   const ControlWindowStyle&,
                                                   ControlWindowEvents&) {
  return nullptr;
}

std::string WindowProblem(WindowHandle) { return {}; }

Rect ClientRectOf(WindowHandle) { return {}; }

unsigned RegisteredMessage(const std::string&) { return 0; }

WindowHandle FindTopLevelWindow(const std::string&, const std::string&) { return 0; }

// Nobody to show it to.
void ShowErrorBox(WindowHandle, const std::string&) {}

}  // namespace ostrel::platform
