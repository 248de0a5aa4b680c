#include "plugin/dispatch.h"

#include <string>
#include <vector>

#include "platform/control_window.h"

namespace ostrel {

bool ExecuteAction(const ActionRoutes& routes, int32_t number, const char* const* parameters) {
  if (number < 1 || number > kHighestActionNumber) return false;
  const ActionRoute& route = routes[static_cast<size_t>(number)];
  if (!route.Implementation) return false;

  // The action may call the host, whose scripts may remove the editor it works
  // on: editors removed meanwhile are freed once the outermost action is over.
  platform::ControlInUse inUse;
  const auto count = static_cast<size_t>(route.ParameterCount);
  std::vector<const char*> strings(count, "");
  for (size_t i = 0; parameters && i < count; ++i)
    if (parameters[i]) strings[i] = parameters[i];

  if (route.Passing == ParameterPassing::AsReceived) return route.Implementation(strings);

  // The copies live until the implementation returns or throws.
  std::vector<std::string> copies(strings.begin(), strings.end());
  for (size_t i = 0; i < count; ++i) strings[i] = copies[i].c_str();
  return route.Implementation(strings);
}

}  // namespace ostrel
