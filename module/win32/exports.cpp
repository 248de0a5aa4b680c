// The nine functions NeoBook calls: the module's shell over the actions and the
// property forms. Each runs its body through GuardExport so that nothing thrown
// inside ever reaches the host.
#include <windows.h>

#include "dialogs/property_editing.h"
#include "plugin/catalogue.h"
#include "plugin/dispatch.h"
#include "plugin/export_guard.h"
#include "plugin/host_interface.h"
#include "plugin/windows1251.h"

using namespace ostrel;

extern "C" {

void OSTREL_REGISTER nbInitPlugIn(uint32_t hostValue, char** title, char** author,
                                  char** hint) {
  GuardExport([&] {
    HostInitValue = hostValue;
    SetHostString(title, ToWindows1251(kPlugInTitle));
    SetHostString(author, ToWindows1251(kPlugInAuthor));
    SetHostString(hint, ToWindows1251(kPlugInHint));
  });
}

void OSTREL_REGISTER nbRegisterPlugIn(HostAddActionProc addAction, uint32_t hostValue,
                                      HostGetVariableProc getVariable,
                                      HostSetVariableProc setVariable) {
  GuardExport([&] {
    HostAddAction = addAction;
    HostRegisterValue = hostValue;
    HostGetVariable = getVariable;
    HostSetVariable = setVariable;
    RegisterActions();
  });
}

void OSTREL_REGISTER nbRegisterInterfaceAccess(HostInterfaceRequestProc request) {
  GuardExport([&] { HostInterfaceRequest = request; });
}

void OSTREL_REGISTER nbRegisterScriptProcessor(void* processor) {
  GuardExport([&] { HostScriptProcessor = processor; });
}

void OSTREL_REGISTER nbRegisterStreamAccess(void* streamAccess) {
  GuardExport([&] { HostStreamAccess = streamAccess; });
}

bool OSTREL_REGISTER nbExecAction(int32_t number, const char* const* parameters) {
  return GuardExport(false, [&] { return ExecuteAction(number, parameters); });
}

bool OSTREL_REGISTER nbEditAction(int32_t number, char** parameters) {
  return GuardExport(false, [&] { return dialogs::EditActionProperties(number, parameters); });
}

// Message 2 ends the host process at once with exit code 0, nothing freed or
// saved first; other messages mean nothing to this plug-in.
void OSTREL_REGISTER nbMessage(int32_t code) {
  GuardExport([&] {
    if (code == 2) ExitProcess(0);
  });
}

void OSTREL_REGISTER nbAbout() {
  GuardExport([] { dialogs::ShowAboutBox(); });
}

}  // extern "C"
