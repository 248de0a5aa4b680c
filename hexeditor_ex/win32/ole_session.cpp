// OLE initialised for the module's editors, and the OLE error.
#include "hexeditor_ex/win32/ole_session.h"

#include <ole2.h>

#include <cstdio>

#include "platform/error_text.h"
#include "vcl/exceptions.h"

namespace ostrel::win32 {

namespace {

// The AcquireOle calls not yet matched by a ReleaseOle.
int oleUsers = 0;
bool oleInitialisedHere = false;
DWORD oleThread = 0;

}  // namespace

void AcquireOle() {
  // Only the first user initialises; later users only add to the count.
  if (oleUsers++ > 0) return;
  // S_FALSE (already initialised on this thread) still counts one initialisation.
  oleInitialisedHere = SUCCEEDED(OleInitialize(nullptr));
  // Recorded so that OLE is uninitialised only on the thread that initialised it.
  oleThread = GetCurrentThreadId();
}

void ReleaseOle() {
  // A ReleaseOle with no users does nothing; only the release that brings the count to 0 goes
  // further.
  if (oleUsers == 0 || --oleUsers > 0) return;
  // A last release on another thread leaves that initialisation in place, and the flag is cleared
  // either way.
  if (oleInitialisedHere && oleThread == GetCurrentThreadId()) OleUninitialize();
  oleInitialisedHere = false;
}

std::string OleErrorText(HRESULT result) {
  char* buffer = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  // FormatMessage allocated the buffer, so LocalFree must free it even when the text is empty.
  std::string text = buffer && length ? std::string(buffer, length) : std::string();
  if (buffer) LocalFree(buffer);
  text = platform::TrimErrorText(std::move(text));
  if (!text.empty()) return text;
  char fallback[32];
  // For example, 0x80004005 with no system text gives "OLE error 80004005".
  std::snprintf(fallback, sizeof fallback, "OLE error %.8lX", static_cast<unsigned long>(result));
  return fallback;
}

void RaiseOleError(HRESULT result) {
  throw EOleSysError(OleErrorText(result), static_cast<int32_t>(result));
}

}  // namespace ostrel::win32
