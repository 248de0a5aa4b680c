// THexDataObject: the editor's data object on the clipboard and in a drag. It
// renders a snapshot of the copied bytes in four formats, each in a fresh global
// block, and remembers the effect a drop target reports through SetData.
#pragma once
#include <objidl.h>

#include <memory>

#include "hexeditor_ex/data_snapshot.h"
#include "hexeditor_ex/win32/com_object.h"

namespace ostrel::win32 {

class THexDataObject : public TComObject<IDataObject, &IID_IDataObject> {
 public:
  explicit THexDataObject(std::unique_ptr<THexDataSnapshot> snapshot)
      : snapshot_(std::move(snapshot)) {}

  const THexDataSnapshot& Snapshot() const { return *snapshot_; }
  bool PerformedEffectKnown() const { return performedEffectKnown_; }
  DWORD PerformedEffect() const { return performedEffect_; }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  // Takes the performed effect; the medium is released when the caller passes it
  // on (release) and it was taken: a caller whose SetData failed frees its medium
  // itself, as the shell does.
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                    DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

 private:
  std::unique_ptr<THexDataSnapshot> snapshot_;
  bool performedEffectKnown_ = false;
  DWORD performedEffect_ = DROPEFFECT_NONE;
};

}  // namespace ostrel::win32
