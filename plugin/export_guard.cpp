#include "plugin/export_guard.h"

#include <exception>
#include <new>

#include "plugin/host_interface.h"
#include "vcl/exceptions.h"

namespace ostrel {

std::string CurrentFailureMessage() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unexpected failure";
  }
}

void ReportCurrentFailure() noexcept {
  try {
    ReportLastError(CurrentFailureMessage());
  } catch (...) {
    // Nothing more can be told to a host that cannot even take the message.
  }
}

}  // namespace ostrel
