// The seam to the system's accessibility: the object that accessibility clients
// (screen readers, magnifiers) get for an editor window's client area. Windows'
// own in the win32 build (an IAccessible over the editor); none in the native
// build.
#pragma once
#include <cstdint>
#include <memory>

namespace ostrel {

class THexEditorEx;

class TAccessibleObject {
 public:
  // Disconnects the object from the editor: clients that still hold it are told
  // from then on that it is no longer connected, and it goes with their last
  // reference.
  virtual ~TAccessibleObject() = default;
  // The answer to the window's request for its client object (the request's
  // WParam passed on).
  virtual intptr_t Answer(uintptr_t wParam) = 0;
};

// A new object serving the editor's window; null where there is none.
std::unique_ptr<TAccessibleObject> NewAccessibleObject(THexEditorEx& editor);

}  // namespace ostrel
