// Without a window system nobody asks for an accessible object.
#include "hexeditor_ex/accessible_object.h"

namespace ostrel {

std::unique_ptr<TAccessibleObject> NewAccessibleObject(THexEditorEx&) { return nullptr; }

}  // namespace ostrel
