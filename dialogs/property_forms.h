// The eight property forms and the About box, each made with its controls and
// the handlers of its buttons, ready to be filled and shown.
#pragma once
#include <windows.h>

#include <memory>

#include "dialogs/form.h"

namespace ostrel::dialogs {

std::unique_ptr<Form> CreateEditForm1(HWND owner);   // TamloCreate, TamloRemove
std::unique_ptr<Form> CreateEditForm2(HWND owner);   // TamloLoad
std::unique_ptr<Form> CreateEditForm4(HWND owner);   // TamloSave
std::unique_ptr<Form> CreateEditForm7(HWND owner);   // TamloConfigure, TamloGetSettings
std::unique_ptr<Form> CreateEditForm9(HWND owner);   // TamloFileToHex, TamloToFile
std::unique_ptr<Form> CreateEditForm11(HWND owner);  // TamloUndo, TamloRedo
std::unique_ptr<Form> CreateEditForm40(HWND owner);  // TamloFileToHexVar
std::unique_ptr<Form> CreateEditForm44(HWND owner);  // TamloVarToFile
std::unique_ptr<Form> CreateAboutBox(HWND owner);

}  // namespace ostrel::dialogs
