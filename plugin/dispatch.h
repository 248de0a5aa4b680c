// Runs an action for nbExecAction: looks up its route, prepares its parameter
// strings and calls its implementation.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "plugin/catalogue.h"

namespace ostrel {

// The parameter strings of one action call, in catalogue order; never null.
using ActionParameters = std::span<const char* const>;
using ActionImplementation = bool (*)(ActionParameters parameters);

enum class ParameterPassing {
  OwnCopies,   // copied before the call, the copies released after it
  AsReceived,  // the host's own strings
};

struct ActionRoute {
  int ParameterCount;
  ParameterPassing Passing;
  ActionImplementation Implementation;  // null: not available, the action answers false
};

// Routes by action number; index 0 is the group captions' number and has no action.
using ActionRoutes = std::array<ActionRoute, kHighestActionNumber + 1>;

// The plug-in's own routes (action_table.cpp).
const ActionRoutes& ActionRouting();

// Runs action `number` with the host's parameter array, which holds the route's
// number of strings (a null array or string counts as empty text). Numbers
// without an implementation answer false and touch nothing.
bool ExecuteAction(const ActionRoutes& routes, int32_t number, const char* const* parameters);

inline bool ExecuteAction(int32_t number, const char* const* parameters) {
  return ExecuteAction(ActionRouting(), number, parameters);
}

}  // namespace ostrel
