// Which function carries out each action and how it receives its parameters.
#include "plugin/conversions.h"
#include "plugin/dispatch.h"
#include "plugin/editor_commands.h"
#include "plugin/editor_registry.h"

namespace ostrel {

const ActionRoutes& ActionRouting() {
  using enum ParameterPassing;
  static const ActionRoutes routes = {{
      {0, AsReceived, nullptr},   // group captions
      {5, OwnCopies, TamloCreate},
      {1, OwnCopies, TamloRemove},
      {2, OwnCopies, TamloLoad},
      {2, OwnCopies, TamloSave},
      {10, OwnCopies, TamloConfigure},
      {10, AsReceived, TamloGetSettings},
      {2, AsReceived, TamloFileToHex},
      {2, AsReceived, TamloToFile},
      {1, OwnCopies, TamloUndo},
      {1, OwnCopies, TamloRedo},
      {2, AsReceived, TamloFileToHexVar},
      {2, AsReceived, TamloVarToFile},
  }};
  return routes;
}

}  // namespace ostrel
