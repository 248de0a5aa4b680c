// The NeoBook side of the plug-in: callback types in the host's register calling
// convention, the module-wide slots holding what the host handed over, and the
// helpers through which actions read and write NeoBook variables.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/host_strings.h"

// NeoBook passes the first three arguments in EAX, EDX and ECX, pushes the rest
// left to right, lets the callee remove them and takes a Boolean from AL. GCC's
// regparm(3) stdcall matches that as long as functions with several stack
// arguments declare them in reverse order (GCC pushes right to left).
#if defined(__i386__)
#define OSTREL_REGISTER __attribute__((regparm(3), stdcall))
#else
#define OSTREL_REGISTER
#endif

namespace ostrel {

using HostAddActionProc = void(OSTREL_REGISTER*)(int32_t number, const char* name,
                                                 const char* hint,
                                                 // stack, in reverse:
                                                 int32_t parameterCount,
                                                 int32_t highestIndex,
                                                 const uint8_t* parameterTypes);
// The host stores a pointer to its own text in the slot; it stays the host's.
using HostGetVariableProc = void(OSTREL_REGISTER*)(const char* name, char** slot);
// The host copies both texts.
using HostSetVariableProc = void(OSTREL_REGISTER*)(const char* name, const char* value);
using HostInterfaceRequestProc = bool(OSTREL_REGISTER*)(int32_t code, char** slot);

// What the host handed over; null until the export that brings it has been called.
inline HostAddActionProc HostAddAction = nullptr;
inline HostGetVariableProc HostGetVariable = nullptr;
inline HostSetVariableProc HostSetVariable = nullptr;
inline HostInterfaceRequestProc HostInterfaceRequest = nullptr;
// Kept because the host hands them over; nothing uses them.
inline uint32_t HostInitValue = 0;
inline uint32_t HostRegisterValue = 0;
inline void* HostScriptProcessor = nullptr;
inline void* HostStreamAccess = nullptr;

// Codes of HostInterfaceRequest.
enum HostRequest : int32_t {
  kRequestVersionProbe = 6,
  kRequestObjectWindow = 7,
  kRequestPickObject = 8,
  kRequestPickVariable = 14,
};

inline constexpr std::string_view kLastErrorVariable = "[LastError]";

// Stores a value in a NeoBook variable; does nothing while the host has not
// handed over its set-variable callback. Texts are host bytes.
void SetVariable(std::string_view name, std::string_view value);

// The value of a NeoBook variable, copied at once; empty when the host has no
// get-variable callback or leaves the slot null.
std::string GetVariable(std::string_view name);

// The failure report of every action: the message goes to "[LastError]".
void ReportLastError(std::string_view message);

// Hands `slot` to HostInterfaceRequest; false without asking when the host never
// handed the callback over.
bool RequestFromHost(int32_t code, HostSlot& slot);

// Forgets everything the host handed over, as in a freshly loaded module.
void ResetHostInterface();

}  // namespace ostrel
