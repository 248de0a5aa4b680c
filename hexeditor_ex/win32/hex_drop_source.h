// THexDropSource: the drop source of the editor's own drag. Escape cancels, the
// release of the left button drops, and the system's cursors show the effect.
#pragma once
#include <ole2.h>

#include "hexeditor_ex/win32/com_object.h"

namespace ostrel::win32 {

class THexDropSource : public TComObject<IDropSource, &IID_IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
  // The default cursors for none, copy and move; E_INVALIDARG for anything else.
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
};

}  // namespace ostrel::win32
