// The drop source of the editor's own drag.
#include "hexeditor_ex/win32/hex_drop_source.h"

namespace ostrel::win32 {

HRESULT THexDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  // Escape wins over releasing the button; the drag goes on while the left button is down.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT THexDropSource::GiveFeedback(DWORD effect) {
  // The mask drops the scroll bit, leaving copy (1), move (2) and link (4); link, or any
  // combination such as 3, gives E_INVALIDARG.
  switch (effect & 7) {
    case DROPEFFECT_NONE:
    case DROPEFFECT_COPY:
    case DROPEFFECT_MOVE: return DRAGDROP_S_USEDEFAULTCURSORS;
    default: return E_INVALIDARG;
  }
}

}  // namespace ostrel::win32
