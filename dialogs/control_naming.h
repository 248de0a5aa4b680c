// What a screen reader is told about each control of a form: its name and its
// role, answered through the system's accessibility interface (MSAA).
#pragma once
#include <windows.h>

#include <span>

#include "dialogs/form_design.h"

namespace ostrel::dialogs {

struct DesignedControl {
  const ControlDesign* Design;
  HWND Window;
};

// Names every control, in the order of the form's table. Fields (edits, spin
// edits, colour boxes, lists) are named by the nearest label before them that
// is shown, picture buttons by what they do (their text) with their row's
// label as description, pictures and others without a label by their design's
// accessible name, the rest by their text. Each says its role, our own
// controls too (push button, spin button, combo box), and the windows inside
// a spin edit or a colour box, where the focus goes, carry the control's name.
void NameForScreenReaders(std::span<const DesignedControl> controls);

}  // namespace ostrel::dialogs
