// MediumToBytes: a medium fetched from a data object turned into the bytes the
// editor inserts, for every format: plain blocks through the shared conversions,
// pictures through the system's graphics written as their file images.
#pragma once
#include <objidl.h>

#include "hexeditor_ex/clipboard_formats.h"
#include "vcl/streams.h"

namespace ostrel::win32 {

// Appends the bytes of `medium`, fetched for `format`, to `bytes`. A global or
// metafile-picture block is locked for the conversion; other storage has no
// block. Nothing is appended when the medium holds nothing the format can use.
void MediumToBytes(TClipFormat format, const STGMEDIUM& medium, TMemoryStream& bytes);

// The file image of a bitmap in its own colour depth (a copy is taken first).
void BitmapFileImage(HBITMAP bitmap, TMemoryStream& bytes);

}  // namespace ostrel::win32
