// The tally of the controls' uses going on. Everything runs on the host's
// user-interface thread, so a plain counter does.
#include "platform/control_window.h"

namespace ostrel::platform {

namespace {

int g_usesInProgress = 0;
void (*g_afterUses)() = nullptr;

}  // namespace

int ControlMessagesInProgress() { return g_usesInProgress; }

void SetAfterControlMessages(void (*callback)()) { g_afterUses = callback; }

ControlInUse::ControlInUse() { ++g_usesInProgress; }

ControlInUse::~ControlInUse() {
  if (--g_usesInProgress == 0 && g_afterUses) g_afterUses();
}

}  // namespace ostrel::platform
