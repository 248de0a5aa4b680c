// What nbEditAction and nbAbout show: the property form of an action, filled
// from the host's parameter slots and written back when the author confirms,
// and the About box.
#pragma once
#include <cstdint>

namespace ostrel::dialogs {

class Form;

// The form being shown by EditActionProperties, and the About box while it is
// shown; null otherwise.
inline Form* OpenPropertyForm = nullptr;
inline Form* OpenAboutBox = nullptr;

// Shows the property form of action `number` (1..12), owned by the active
// window, filled from the action's parameter slots. On OK every slot of the
// action is rewritten (all of them or, when memory runs out, none) and the
// result is true; Cancel, Escape or closing leave every slot as it was. Other
// numbers show nothing and answer false. Slots are read as host texts; a null
// slot reads as empty.
bool EditActionProperties(int32_t number, char** slots);

// Shows the About box, owned by the active window (if any).
void ShowAboutBox();

}  // namespace ostrel::dialogs
