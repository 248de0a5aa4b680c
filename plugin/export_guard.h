// The one barrier between the host and our code. The host's frames cannot be
// unwound through, so every export runs its body inside GuardExport: a failure
// becomes a message in "[LastError]" and the export's failure result.
#pragma once
#include <string>

namespace ostrel {

// The message of the exception being handled; call only inside a catch block.
std::string CurrentFailureMessage();

// Reports the exception being handled into "[LastError]", swallowing whatever
// goes wrong while doing so. Call only inside a catch block.
void ReportCurrentFailure() noexcept;

template <class Result, class Body>
Result GuardExport(Result onFailure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    ReportCurrentFailure();
    return onFailure;
  }
}

template <class Body>
void GuardExport(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportCurrentFailure();
  }
}

}  // namespace ostrel
