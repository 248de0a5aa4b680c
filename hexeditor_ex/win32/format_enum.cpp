// Foreign data objects as the editor reads them.
#include "hexeditor_ex/win32/format_enum.h"

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include "hexeditor_ex/win32/medium_to_bytes.h"

namespace ostrel::win32 {

namespace {

// A fetched medium, released when the fetch is done with it.
struct FetchedMedium {
  STGMEDIUM medium{};
  bool fetched = false;
  FetchedMedium(IDataObject* object, const FORMATETC* description) {
    if (!description) return;
    FORMATETC request = *description;
    fetched = SUCCEEDED(object->GetData(&request, &medium));
  }
  ~FetchedMedium() {
    if (fetched) ReleaseStgMedium(&medium);
  }
  FetchedMedium(const FetchedMedium&) = delete;
  FetchedMedium& operator=(const FetchedMedium&) = delete;
};

// Whether a file-list block holds a list that the system can read without
// leaving the block: its header, at the offset the header names at least one
// name, and the empty name that ends the list, in the header's character width.
// The system reads wherever the header points, and another program may have
// built the block wrongly.
bool HoldsFileList(HGLOBAL block) {
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  if (!data) return false;
  const SIZE_T size = GlobalSize(block);
  bool whole = false;
  if (size >= sizeof(DROPFILES)) {
    const auto* header = reinterpret_cast<const DROPFILES*>(data);
    const SIZE_T unit = header->fWide ? 2 : 1;
    auto zeroAt = [&](SIZE_T at) { return data[at] == 0 && (unit == 1 || data[at + 1] == 0); };
    bool previousZero = true;  // a zero at the very start would be an empty list
    for (SIZE_T at = header->pFiles; at < size && size - at >= unit; at += unit) {
      const bool zero = zeroAt(at);
      if (zero && previousZero) {
        whole = at != header->pFiles;
        break;
      }
      previousZero = zero;
    }
  }
  GlobalUnlock(block);
  return whole;
}

}  // namespace

TFormatEnum::TFormatEnum(IDataObject* object) {
  IEnumFORMATETC* list = nullptr;
  if (!object || FAILED(object->EnumFormatEtc(DATADIR_GET, &list)) || !list) return;
  while (formats_.size() < kMaxFormats) {
    // Cleared first: an enumerator that answers S_OK without filling the entry
    // leaves no target device of garbage to free.
    FORMATETC format{};
    if (list->Next(1, &format, nullptr) != S_OK) break;
    try {
      formats_.push_back(format);
    } catch (...) {
      if (format.ptd) CoTaskMemFree(format.ptd);
      break;
    }
  }
  list->Release();
}

TFormatEnum::~TFormatEnum() {
  for (FORMATETC& format : formats_) {
    if (format.ptd) CoTaskMemFree(format.ptd);
  }
}

const FORMATETC* TFormatEnum::Find(TClipFormat format) const {
  for (const FORMATETC& f : formats_) {
    if (f.cfFormat == format) return &f;
  }
  return nullptr;
}

TOleDataOffer::TOleDataOffer(IDataObject* object) : object_(object), formats_(object) {
  if (object_) object_->AddRef();
}

TOleDataOffer::~TOleDataOffer() {
  if (object_) object_->Release();
}

void TOleDataOffer::FetchBytes(TClipFormat format, TMemoryStream& bytes) {
  FetchedMedium medium(object_, formats_.Find(format));
  if (medium.fetched) MediumToBytes(format, medium.medium, bytes);
}

std::vector<std::string> TOleDataOffer::FetchFileNames() {
  std::vector<std::string> names;
  FetchedMedium medium(object_, formats_.Find(cfHDrop));
  if (!medium.fetched || medium.medium.tymed != TYMED_HGLOBAL) return names;
  if (!HoldsFileList(medium.medium.hGlobal)) return names;
  HDROP drop = static_cast<HDROP>(medium.medium.hGlobal);
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char name[MAX_PATH + 1] = {};
    UINT length = DragQueryFileA(drop, i, name, sizeof name);
    names.emplace_back(name, length < sizeof name ? length : sizeof name - 1);
  }
  return names;
}

}  // namespace ostrel::win32
