// The drop target: registration for the editor's window, and each IDropTarget
// call answered as OLE expects, with nothing thrown back into the system.
#include "hexeditor_ex/win32/hex_drop_target.h"

#include <exception>

#include "hexeditor_ex/hex_editor_ex.h"
#include "hexeditor_ex/win32/format_enum.h"
#include "hexeditor_ex/win32/ole_session.h"
#include "platform/control_window.h"

namespace ostrel::win32 {

namespace {

class TOleDropTargetControl : public TDropTargetControl {
 public:
  explicit TOleDropTargetControl(THexDropTarget* target) : target_(target) {}
  ~TOleDropTargetControl() override {
    try {
      target_->SetActive(false);
    } catch (...) {
      // The window went first; the registration went with it.
    }
    target_->Detach();
    target_->Release();
  }
  bool Active() const override { return target_->Active(); }
  void SetActive(bool active) override { target_->SetActive(active); }

 private:
  THexDropTarget* target_;
};

// One call of the system into the target. The editor counts as in use while
// it lasts: a script the host runs from a message loop inside the call (the
// format dialog's, an error box's) may remove the editor, which is then freed
// only after the call. Freeing it lets go of the target, so the target holds a
// reference of its own until then.
class TargetCall {
 public:
  explicit TargetCall(IDropTarget* target) : keep_(target) {}

 private:
  struct Keep {
    explicit Keep(IDropTarget* target) : target(target) { target->AddRef(); }
    ~Keep() { target->Release(); }
    IDropTarget* target;
  } keep_;
  platform::ControlInUse inUse_;  // ends first: the editor may go, then the target
};

}  // namespace

std::unique_ptr<TDropTargetControl> THexDropTarget::NewControl(THexEditorEx& editor) {
  auto* target = new THexDropTarget(editor);
  try {
    return std::make_unique<TOleDropTargetControl>(target);
  } catch (...) {
    target->Release();
    throw;
  }
}

void THexDropTarget::SetActive(bool active) {
  if (active == active_) return;
  if (active) {
    HWND window = editor_ ? reinterpret_cast<HWND>(editor_->Handle()) : nullptr;
    CheckOle(RegisterDragDrop(window, this));
    HRESULT locked = CoLockObjectExternal(this, TRUE, FALSE);
    if (FAILED(locked)) {
      RevokeDragDrop(window);
      RaiseOleError(locked);
    }
    window_ = window;
    active_ = true;
    return;
  }
  HRESULT revoked = RevokeDragDrop(window_);
  HRESULT unlocked = CoLockObjectExternal(this, FALSE, TRUE);
  window_ = nullptr;
  active_ = false;
  CheckOle(revoked);
  CheckOle(unlocked);
}

void THexDropTarget::TrackMarker(POINTL point) {
  platform::Point at = editor_->Window().ScreenToClient({point.x, point.y});
  editor_->UpdateDropMarker(at.X, at.Y);
}

HRESULT THexDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  TargetCall call(this);
  if (!effect) return E_INVALIDARG;
  try {
    if (!editor_) throw std::exception();
    accepted_ = false;
    TOleDataOffer offer(data);
    if (!editor_->CheckOfferedFormat(offer, csDrop)) {
      *effect = DROPEFFECT_NONE;
      return S_FALSE;
    }
    accepted_ = true;
    *effect = editor_->DropEffectFor(keyState);
    TrackMarker(point);
    return S_OK;
  } catch (...) {
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
  }
}

HRESULT THexDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  TargetCall call(this);
  if (!effect) return E_INVALIDARG;
  try {
    if (!editor_) throw std::exception();
    // The system keeps asking about data the editor refused on entry; nothing
    // would be dropped, so no marker and no effect.
    if (!accepted_) {
      *effect = DROPEFFECT_NONE;
      return S_OK;
    }
    *effect = editor_->DropEffectFor(keyState);
    TrackMarker(point);
    return S_OK;
  } catch (...) {
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
  }
}

HRESULT THexDropTarget::DragLeave() {
  TargetCall call(this);
  accepted_ = false;
  try {
    if (editor_) editor_->HideDropMarker();
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT THexDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL, DWORD* effect) {
  TargetCall call(this);
  if (!effect) return E_INVALIDARG;
  if (!editor_) {
    *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
  }
  accepted_ = false;
  HRESULT result = E_FAIL;
  try {
    TOleDataOffer offer(data);
    if (!editor_->CheckOfferedFormat(offer, csDrop)) {
      *effect = DROPEFFECT_NONE;
      result = S_FALSE;
    } else {
      TDropEffect dropped = editor_->DropEffectFor(keyState);
      try {
        result = editor_->InsertFromDataObject(offer, csDrop, dropped) ? S_OK : E_FAIL;
      } catch (const std::exception& failure) {
        platform::ShowErrorBox(editor_->Handle(), failure.what());
        dropped = DROPEFFECT_NONE;
      }
      *effect = dropped;
    }
  } catch (...) {
    *effect = DROPEFFECT_NONE;
    result = E_UNEXPECTED;
  }
  // The error box runs a message loop, in which the editor may have been freed
  // by its owner (it detaches the target as it goes).
  try {
    if (editor_) editor_->HideDropMarker();
  } catch (...) {
  }
  return result;
}

}  // namespace ostrel::win32
