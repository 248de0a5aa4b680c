// THexEnumFormatETC: the list of the four formats the editor's data object gives
// (its own format, text, the group descriptor, the file contents), each without a
// target device, for the content, index -1, in a global memory block.
#pragma once
#include <objidl.h>

#include "hexeditor_ex/win32/com_object.h"

namespace ostrel::win32 {

class THexEnumFormatETC : public TComObject<IEnumFORMATETC, &IID_IEnumFORMATETC> {
 public:
  static constexpr ULONG kCount = 4;

  THexEnumFormatETC();

  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  // A new enumerator at the first entry.
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** clone) override;

 private:
  FORMATETC formats_[kCount];
  ULONG cursor_ = 0;
};

}  // namespace ostrel::win32
