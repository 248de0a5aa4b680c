// The snapshot of copied bytes and its four layouts, byte for byte.
#include "hexeditor_ex/data_snapshot.h"

#include <algorithm>
#include <cstring>

#include "hexeditor/hex_codec.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {

// Little-endian, lowest byte first: 0x00010001 is written as 01 00 01 00.
void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The low half goes to at..at+3 and the high half to at+4..at+7, so the whole value is
// little-endian.
void PutU64(uint8_t* at, uint64_t value) {
  PutU32(at, static_cast<uint32_t>(value));
  PutU32(at + 4, static_cast<uint32_t>(value >> 32));
}

// The drive colon counts as well, so "C:dump.bin" yields "dump.bin".
bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

// Scans back from the end to just past the last separator: a path without one comes back whole,
// and one ending in a separator gives an empty name.
std::string ExtractFileName(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return path.substr(start);
}

std::string DumpNameOf(const std::string& sourceName) {
  std::string name = ExtractFileName(sourceName);
  // Only the last dot goes: "a.tar.gz" becomes "a.tar", and ".cfg" becomes empty, giving "Dump of
  // .bin".
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  std::string dump = Format(kDumpNamePattern, name);
  // The cut can drop part or all of the ".bin" ending.
  if (dump.size() > kShortStringMax) dump.resize(kShortStringMax);
  return dump;
}

THexDataSnapshot::THexDataSnapshot(const uint8_t* data, int32_t count,
                                   const std::string& sourceName, bool asHex, bool swapNibbles)
    : asHex_(asHex), swapNibbles_(swapNibbles) {
  // Leaves the stream empty, so Size() is 0, and leaves the dump name empty.
  if (data == nullptr || count < 1) return;
  bytes_.SetSize(count);
  std::memcpy(bytes_.Memory(), data, static_cast<size_t>(count));
  dumpName_ = DumpNameOf(sourceName);
}

bool THexDataSnapshot::Renders(TClipFormat format) {
  const THexClipFormats& own = ClipFormats();
  return format == own.CF_EDITOR || format == cfText || format == own.CF_FILEGROUPDESCRIPTOR ||
         format == own.CF_FILECONTENTS;
}

int64_t THexDataSnapshot::PlainTextLength() const {
  if (Size() == 0) return 0;
  // Bytes 41 42 00 43 give a length of 2.
  const void* zero = std::memchr(Bytes(), 0, static_cast<size_t>(Size()));
  return zero ? static_cast<const uint8_t*>(zero) - Bytes() : Size();
}

int64_t THexDataSnapshot::LayoutSize(TClipFormat format) const {
  const THexClipFormats& own = ClipFormats();
  const int64_t n = Size();
  if (format == own.CF_EDITOR) return n + kEditorBlockHeaderSize;
  // The +1 is the terminating zero, which the zero-filled destination already holds; three bytes
  // as hex need 7.
  if (format == cfText) return (asHex_ ? 2 * n : PlainTextLength()) + 1;
  if (format == own.CF_FILEGROUPDESCRIPTOR) return kGroupDescriptorSize;
  if (format == own.CF_FILECONTENTS) return n;
  return 0;
}

void THexDataSnapshot::Render(TClipFormat format, uint8_t* dest, uint64_t writeTime) const {
  const THexClipFormats& own = ClipFormats();
  const uint32_t n = static_cast<uint32_t>(Size());
  if (format == own.CF_EDITOR) {
    std::memcpy(dest, kEditorBlockSignature, 4);
    PutU32(dest + 4, kEditorBlockVersion);
    // The header is the signature at 0, the version at 4 and the count at 8; the bytes follow from
    // offset 12.
    PutU32(dest + 8, n);
    if (n > 0) std::memcpy(dest + kEditorBlockHeaderSize, Bytes(), n);
  } else if (format == cfText) {
    if (asHex_) {
      BytesToHexText(Bytes(), reinterpret_cast<char*>(dest), n, swapNibbles_);
    } else if (int64_t length = PlainTextLength(); length > 0) {
      std::memcpy(dest, Bytes(), static_cast<size_t>(length));  // the zero is there already
    }
  } else if (format == own.CF_FILEGROUPDESCRIPTOR) {
    // The offsets follow the ANSI group descriptor: item count at 0, then one descriptor with
    // flags at 4, write time at 60, low size at 72 and name at 76 (76 + 260 = 336). The high size
    // at 68 stays zero.
    PutU32(dest, 1);
    PutU32(dest + 4, kDescriptorFlags);
    PutU64(dest + 60, writeTime);
    PutU32(dest + 72, n);
    // At most 259 characters are copied, so the last byte stays zero as the terminator.
    size_t length = std::min(dumpName_.size(), static_cast<size_t>(kDescriptorNameSize - 1));
    std::memcpy(dest + 76, dumpName_.data(), length);
  } else if (format == own.CF_FILECONTENTS && n > 0) {
    std::memcpy(dest, Bytes(), n);
  }
}

}  // namespace ostrel
