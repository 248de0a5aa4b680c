// The editor's data object: each method with the result codes callers rely on.
#include "hexeditor_ex/win32/hex_data_object.h"

#include <ole2.h>

#include <new>

#include "hexeditor_ex/win32/hex_enum_format_etc.h"

namespace ostrel::win32 {

namespace {

// Joins the two FILETIME halves into one 64-bit count: the high half shifted left 32 and ORed with
// the low half. It is passed to Render.
uint64_t Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
}

}  // namespace

HRESULT THexDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!medium) return E_INVALIDARG;
  // GetData goes through the same checks as QueryGetData and returns any result other than S_OK
  // unchanged.
  HRESULT check = QueryGetData(format);
  if (check != S_OK) return check;
  const int64_t size = snapshot_->LayoutSize(format->cfFormat);
  // A size beyond what SIZE_T holds (as on 32-bit builds) is refused instead of being truncated.
  if (size > static_cast<int64_t>(static_cast<SIZE_T>(-1))) return E_OUTOFMEMORY;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE,
                              size > 0 ? static_cast<SIZE_T>(size) : 1);
  if (!block) return E_OUTOFMEMORY;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = block;
  medium->pUnkForRelease = nullptr;
  auto* at = static_cast<uint8_t*>(GlobalLock(block));
  // On a failed lock the block is freed and hGlobal is nulled, so the caller has nothing to free
  // twice.
  if (!at) {
    GlobalFree(block);
    medium->hGlobal = nullptr;
    return E_OUTOFMEMORY;
  }
  snapshot_->Render(format->cfFormat, at, Now());
  GlobalUnlock(block);
  return S_OK;
}

HRESULT THexDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }

HRESULT THexDataObject::QueryGetData(FORMATETC* format) {
  if (!format) return E_INVALIDARG;
  if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  // lindex -1 or 0 is accepted for any format; any other value only for CF_FILECONTENTS.
  if (format->lindex != -1 && format->lindex != 0 &&
      format->cfFormat != ClipFormats().CF_FILECONTENTS) {
    return DV_E_LINDEX;
  }
  return THexDataSnapshot::Renders(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT THexDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
  if (!in || !out) return E_INVALIDARG;
  *out = *in;
  out->ptd = nullptr;
  // The same FORMATETC with ptd cleared; DATA_S_SAMEFORMATETC tells the caller no other form is
  // preferred.
  return DATA_S_SAMEFORMATETC;
}

HRESULT THexDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  if (!format || !medium) return E_INVALIDARG;
  const THexClipFormats& own = ClipFormats();
  if ((format->cfFormat != own.CF_PERFORMEDDROPEFFECT &&
       format->cfFormat != own.CF_LOGICALPERFORMEDDROPEFFECT) ||
      medium->tymed != TYMED_HGLOBAL) {
    return E_NOTIMPL;
  }
  // At least one DWORD is needed. On each failure the medium is left to the caller.
  if (GlobalSize(medium->hGlobal) < sizeof(DWORD)) return E_INVALIDARG;
  const auto* value = static_cast<const DWORD*>(GlobalLock(medium->hGlobal));
  if (!value) return E_INVALIDARG;
  // Remembered for PerformedEffect(); each later call overwrites it.
  performedEffect_ = *value;
  performedEffectKnown_ = true;
  GlobalUnlock(medium->hGlobal);
  if (release) ReleaseStgMedium(medium);
  return S_OK;
}

HRESULT THexDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (!formats) return E_INVALIDARG;
  *formats = nullptr;
  // Formats are listed only for getting, since SetData takes just the drop effects.
  if (direction != DATADIR_GET) return E_NOTIMPL;
  *formats = new (std::nothrow) THexEnumFormatETC;
  return *formats ? S_OK : E_OUTOFMEMORY;
}

// Change notifications are not offered, because the snapshot does not change.
HRESULT THexDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT THexDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT THexDataObject::EnumDAdvise(IEnumSTATDATA** advises) {
  if (advises) *advises = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace ostrel::win32
