// The four callbacks NeoBook hands a plug-in, in its register convention: the
// first three arguments in EAX, EDX and ECX, the rest pushed left to right and
// removed by the callee (GCC pushes right to left, so they are declared in
// reverse). They act on the host given to InstallHost.
#pragma once
#include <cstdint>

#include "tools/nbhost/host.h"

#define NBHOST_REGISTER __attribute__((regparm(3), stdcall))

namespace nbhost {

void InstallHost(Host* host);

void NBHOST_REGISTER AddActionCallback(int32_t number, const char* name, const char* hint,
                                       // stack, in reverse:
                                       int32_t count, int32_t highestIndex,
                                       const uint8_t* types);
void NBHOST_REGISTER GetVariableCallback(const char* name, char** slot);
void NBHOST_REGISTER SetVariableCallback(const char* name, const char* value);
bool NBHOST_REGISTER InterfaceRequestCallback(int32_t code, char** slot);

}  // namespace nbhost
