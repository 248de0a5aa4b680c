// The data object's format enumerator, by the standard contract.
#include "hexeditor_ex/win32/hex_enum_format_etc.h"

#include <new>

#include "hexeditor_ex/clipboard_formats.h"

namespace ostrel::win32 {

// The order of this table is the order in which Next hands the four formats out.
THexEnumFormatETC::THexEnumFormatETC() {
  const THexClipFormats& own = ClipFormats();
  const TClipFormat order[kCount] = {own.CF_EDITOR, cfText, own.CF_FILEGROUPDESCRIPTOR,
                                     own.CF_FILECONTENTS};
  for (ULONG i = 0; i < kCount; ++i) {
    formats_[i] = FORMATETC{order[i], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  }
}

// Copies up to count entries from the cursor on and moves it past them; S_FALSE when the list ran
// out first, or when formats is null and count is not 0.
HRESULT THexEnumFormatETC::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
  ULONG copied = 0;
  if (formats) {
    while (copied < count && cursor_ < kCount) formats[copied++] = formats_[cursor_++];
  }
  if (fetched) *fetched = copied;
  return copied == count ? S_OK : S_FALSE;
}

HRESULT THexEnumFormatETC::Skip(ULONG count) {
  // Skipping past the end leaves the cursor where it was: at cursor 3, a count of 2 exceeds the 1
  // entry left and gives S_FALSE.
  if (count > kCount - cursor_) return S_FALSE;
  cursor_ += count;
  return S_OK;
}

HRESULT THexEnumFormatETC::Reset() {
  cursor_ = 0;
  return S_OK;
}

HRESULT THexEnumFormatETC::Clone(IEnumFORMATETC** clone) {
  if (!clone) return E_POINTER;
  *clone = new (std::nothrow) THexEnumFormatETC;
  return *clone ? S_OK : E_OUTOFMEMORY;
}

}  // namespace ostrel::win32
