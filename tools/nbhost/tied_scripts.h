// Scripts tied to variables and requests: the host plays them when the plug-in
// sets the variable or makes the request, inside the plug-in's call, as
// NeoBook runs the actions an author tied to them.
#pragma once
#include <cstdint>
#include <string_view>

#include "tools/nbhost/host.h"

namespace nbhost {

// Plays every script tied to the variable (names without regard to Latin
// case), or to the request; a script already running is not started again.
void PlayScriptsTiedTo(Host& host, std::string_view variable);
void PlayScriptsTiedTo(Host& host, int32_t request);

}  // namespace nbhost
