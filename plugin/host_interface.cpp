/*
 * Wraps the host's callbacks so each helper does nothing, or answers empty or false, while its
 * callback is null, and copies views into owned zero-terminated strings before handing them over.
 */
#include "plugin/host_interface.h"

namespace ostrel {

void SetVariable(std::string_view name, std::string_view value) {
  if (!HostSetVariable) return;
  // The host wants zero-terminated texts; views need not be.
  const std::string ownName(name);
  const std::string ownValue(value);
  HostSetVariable(ownName.c_str(), ownValue.c_str());
}

std::string GetVariable(std::string_view name) {
  if (!HostGetVariable) return {};
  const std::string ownName(name);
  char* slot = nullptr;
  HostGetVariable(ownName.c_str(), &slot);
  // The slot's text stays the host's, so it is copied into the result; a null slot reads as empty.
  return slot ? std::string(slot) : std::string();
}

void ReportLastError(std::string_view message) { SetVariable(kLastErrorVariable, message); }

bool RequestFromHost(int32_t code, HostSlot& slot) {
  if (!HostInterfaceRequest) return false;
  return HostInterfaceRequest(code, slot.Address());
}

// With these null, the helpers above answer empty or false again.
void ResetHostInterface() {
  HostAddAction = nullptr;
  HostGetVariable = nullptr;
  HostSetVariable = nullptr;
  HostInterfaceRequest = nullptr;
  HostInitValue = 0;
  HostRegisterValue = 0;
  HostScriptProcessor = nullptr;
  HostStreamAccess = nullptr;
}

}  // namespace ostrel
