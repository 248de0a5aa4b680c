// OLE for the editors of this module, and the error the component library raises
// for a failed OLE call.
//
// OLE is initialised on the thread of the first editor that copies, pastes or
// registers a drop target (the host's user-interface thread), never while the
// module is being loaded: OleInitialize inside DllMain would run under the
// loader lock. The module's own initialisation (S_OK or S_FALSE, both of which
// count) is undone by one OleUninitialize on that thread when the last editor
// that used OLE goes; a thread the host had put into the multithreaded apartment
// is left as it is, and the OLE calls then report their own errors.
#pragma once
#include <string>

#include "platform/win32/windows_api.h"

namespace ostrel::win32 {

void AcquireOle();
void ReleaseOle();

// The system's text for an OLE result (without trailing full stops and blanks),
// or "OLE error %.8x" when the system has none.
std::string OleErrorText(HRESULT result);
// Raises EOleSysError with that text.
[[noreturn]] void RaiseOleError(HRESULT result);
inline void CheckOle(HRESULT result) {
  if (FAILED(result)) RaiseOleError(result);
}

}  // namespace ostrel::win32
