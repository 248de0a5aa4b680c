// THexDropTarget: the editor's OLE drop target. While active it is registered for
// the editor's window; data dragged over the editor moves its drop marker, and
// dropped data is inserted at the marker.
#pragma once
#include <ole2.h>

#include <memory>

#include "hexeditor_ex/data_exchange.h"
#include "hexeditor_ex/win32/com_object.h"

namespace ostrel::win32 {

class THexDropTarget : public TComObject<IDropTarget, &IID_IDropTarget> {
 public:
  explicit THexDropTarget(THexEditorEx& editor) : editor_(&editor) {}

  // The editor's control over its target: activation, and on destruction the
  // target deactivated and let go (the system may still hold references for a
  // moment; it no longer reaches the editor then).
  static std::unique_ptr<TDropTargetControl> NewControl(THexEditorEx& editor);

  bool Active() const { return active_; }
  HWND RegisteredWindow() const { return window_; }
  // Registers for the editor's current window (and locks the target for the
  // system) or revokes and unlocks; raises EOleSysError when the system refuses.
  void SetActive(bool active);
  void Detach() { editor_ = nullptr; }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point,
                                 DWORD* effect) override;

 private:
  // The drop marker at a screen point.
  void TrackMarker(POINTL point);

  THexEditorEx* editor_;  // not owned
  HWND window_ = nullptr;
  bool active_ = false;
  // The data over the editor offered an accepted format when it entered: until it
  // leaves or drops, the moves over the editor answer for it.
  bool accepted_ = false;
};

}  // namespace ostrel::win32
