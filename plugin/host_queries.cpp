/*
 * Both questions go through RequestFromHost with a HostSlot, and the answer is read from the
 * slot's text.
 */
#include "plugin/host_queries.h"

#include <string>

#include "plugin/host_interface.h"
#include "vcl/int_text.h"

namespace ostrel {

bool CheckHostVersion() {
  if (!HostInterfaceRequest) return false;
  HostSlot slot;
  RequestFromHost(kRequestVersionProbe, slot);
  // The request's own result is ignored: only text left in the slot counts as an answer.
  return slot.Text() != nullptr;
}

platform::WindowHandle QueryObjectWindow(std::string_view objectName) {
  HostSlot slot(objectName);
  RequestFromHost(kRequestObjectWindow, slot);
  // Copied before the slot is released.
  const std::string answer = slot.Text() ? slot.Text() : "";
  return static_cast<platform::WindowHandle>(static_cast<uint32_t>(StrToInt(answer)));
}

}  // namespace ostrel
