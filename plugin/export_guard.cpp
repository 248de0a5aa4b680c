#include "plugin/export_guard.h"

#include <exception>
#include <new>
#include <stdexcept>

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
  } catch (const std::length_error&) {
    // A string or block larger than the library can hold at all
    // ("basic_string::_M_create"): for the author, memory ran out.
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
