// The data exchange of the win32 build: the system's OLE clipboard, its modal
// drag loop, the editor's OLE objects and the format dialog.
#include <ole2.h>

#include "hexeditor_ex/data_exchange.h"
#include "hexeditor_ex/win32/format_enum.h"
#include "hexeditor_ex/win32/format_sel_dialog.h"
#include "hexeditor_ex/win32/hex_data_object.h"
#include "hexeditor_ex/win32/hex_drop_source.h"
#include "hexeditor_ex/win32/hex_drop_target.h"
#include "hexeditor_ex/win32/ole_session.h"

namespace ostrel {

namespace {

using win32::CheckOle;
using win32::THexDataObject;

// Casts without a check, so the pointer must come from NewDataObject.
THexDataObject* AsDataObject(const std::shared_ptr<void>& dataObject) {
  return static_cast<THexDataObject*>(dataObject.get());
}

class TOleExchange : public TDataExchange {
 public:
  void AddUser() override { win32::AcquireOle(); }
  void RemoveUser() override { win32::ReleaseOle(); }

  // The deleter drops the object's first reference instead of deleting it, so the system and drags
  // holding their own references keep the object alive. If building the shared_ptr throws, that
  // reference is dropped by hand before rethrowing.
  std::shared_ptr<void> NewDataObject(std::unique_ptr<THexDataSnapshot> snapshot) override {
    auto* object = new THexDataObject(std::move(snapshot));
    try {
      return std::shared_ptr<void>(object, [](void* p) { static_cast<THexDataObject*>(p)->Release(); });
    } catch (...) {
      object->Release();
      throw;
    }
  }

  void SetClipboard(const std::shared_ptr<void>& dataObject) override {
    CheckOle(OleSetClipboard(AsDataObject(dataObject)));
  }
  bool IsCurrentClipboard(const std::shared_ptr<void>& dataObject) override {
    // A null data object is never the current clipboard.
    return dataObject && OleIsCurrentClipboard(AsDataObject(dataObject)) == S_OK;
  }
  void FlushClipboard() override { CheckOle(OleFlushClipboard()); }
  // The result is ignored, so emptying never raises.
  void EmptyClipboard() override { OleSetClipboard(nullptr); }

  // Null when the clipboard cannot be read. The guard drops the reference OleGetClipboard handed
  // out when the function returns, after the offer is built, and also when building it throws.
  std::unique_ptr<TDataOffer> ClipboardOffer() override {
    IDataObject* object = nullptr;
    if (FAILED(OleGetClipboard(&object)) || !object) return nullptr;
    struct Release {
      IDataObject* object;
      ~Release() { object->Release(); }
    } release{object};
    return std::make_unique<win32::TOleDataOffer>(object);
  }

  bool ChooseFormat(platform::WindowHandle owner, const TClipFormats& candidates,
                    TClipFormat preselected, bool& hexText, TClipFormat& chosen) override {
    return win32::TFormatSelDialog::Execute(reinterpret_cast<HWND>(owner), candidates, preselected,
                                            hexText, chosen);
  }

  TDragOutcome DoDragDrop(const std::shared_ptr<void>& dataObject) override {
    THexDataObject* object = AsDataObject(dataObject);
    // The drag holds its own references to both objects until it has read them.
    object->AddRef();
    auto* source = new win32::THexDropSource;
    DWORD effect = DROPEFFECT_NONE;
    // Runs the system's modal drag loop until the drop or the cancel; only copying and moving are
    // offered.
    HRESULT result = ::DoDragDrop(object, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    source->Release();
    // An effect the data object has learned replaces the one the loop reported.
    if (object->PerformedEffectKnown()) effect = object->PerformedEffect();
    object->Release();
    // Both references are released before an unexpected result is raised.
    if (result != DRAGDROP_S_DROP && result != DRAGDROP_S_CANCEL) win32::RaiseOleError(result);
    return {result == DRAGDROP_S_DROP, effect};
  }

  std::unique_ptr<TDropTargetControl> NewDropTarget(THexEditorEx& editor) override {
    return win32::THexDropTarget::NewControl(editor);
  }
};

}  // namespace

TClipFormat RegisterClipFormat(const char* name) {
  // Every program of the session that registers the same name gets the same number.
  return static_cast<TClipFormat>(RegisterClipboardFormatA(name));
}

TDataExchange& DataExchange() {
  // Never destroyed: nothing of the module runs when it is unloaded.
  static TDataExchange* exchange = new TOleExchange;
  return *exchange;
}

}  // namespace ostrel
