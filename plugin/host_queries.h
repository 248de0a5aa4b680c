// The two questions the editor actions ask NeoBook through its interface-access
// callback: is the host recent enough, and which window does a named object have.
#pragma once
#include <string_view>

#include "platform/control_window.h"

namespace ostrel {

// Request 6: true when the host answers the probe, which NeoBook 4.0.9 and later
// do; false without asking while the host has not handed the callback over.
bool CheckHostVersion();

// Request 7: the window of the named object, 0 when the host knows no such
// object. The host answers in decimal text, read as integer parameter text, so a
// text that is no integer raises EConvertError.
platform::WindowHandle QueryObjectWindow(std::string_view objectName);

}  // namespace ostrel
