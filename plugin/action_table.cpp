// Which function carries out each action and how it receives its parameters.
// An action gets its implementation here when it lands; until then it answers false.
#include "plugin/conversions.h"
#include "plugin/dispatch.h"

namespace ostrel {

const ActionRoutes& ActionRouting() {
  using enum ParameterPassing;
  static const ActionRoutes routes = {{
      {0, AsReceived, nullptr},   // group captions
      {5, OwnCopies, nullptr},    // TamloCreate
      {1, OwnCopies, nullptr},    // TamloRemove
      {2, OwnCopies, nullptr},    // TamloLoad
      {2, OwnCopies, nullptr},    // TamloSave
      {10, OwnCopies, nullptr},   // TamloConfigure
      {10, AsReceived, nullptr},  // TamloGetSettings
      {2, AsReceived, TamloFileToHex},
      {2, AsReceived, TamloToFile},
      {1, OwnCopies, nullptr},    // TamloUndo
      {1, OwnCopies, nullptr},    // TamloRedo
      {2, AsReceived, TamloFileToHexVar},
      {2, AsReceived, TamloVarToFile},
  }};
  return routes;
}

}  // namespace ostrel
