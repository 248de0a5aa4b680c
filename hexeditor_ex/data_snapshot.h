// THexDataSnapshot: the bytes a copy or a drag takes out of the editor, copied
// once, and the four layouts the editor's data object renders them in (its own
// format, text, a virtual file's descriptor and contents). Plain bytes only: the
// data object around it is the Windows part.
#pragma once
#include <cstdint>
#include <string>

#include "hexeditor_ex/clipboard_formats.h"
#include "vcl/streams.h"

namespace ostrel {

// The first bytes of the editor's own format: "MPTH", then the version 0x00010001.
inline constexpr uint8_t kEditorBlockSignature[4] = {0x4D, 0x50, 0x54, 0x48};
inline constexpr uint32_t kEditorBlockVersion = 0x00010001;
inline constexpr int kEditorBlockHeaderSize = 12;
// A group descriptor holding one ANSI file descriptor.
inline constexpr int kGroupDescriptorSize = 336;
inline constexpr int kDescriptorNameSize = 260;
inline constexpr uint32_t kDescriptorFlags = 0x60;  // FD_WRITESTIME | FD_FILESIZE
inline constexpr char kDumpNamePattern[] = "Dump of %s.bin";
inline constexpr size_t kShortStringMax = 255;

// The part of a path after its last folder or drive separator.
std::string ExtractFileName(const std::string& path);
// "Dump of NAME.bin", NAME being the file-name part of `sourceName` without its
// extension; at most 255 characters, as a short string holds them.
std::string DumpNameOf(const std::string& sourceName);

class THexDataSnapshot {
 public:
  // Copies `count` bytes from `data`. Without data, or with a count below 1, it
  // holds no bytes and an empty name. Raises EStreamError when memory for the
  // copy cannot be had.
  THexDataSnapshot(const uint8_t* data, int32_t count, const std::string& sourceName, bool asHex,
                   bool swapNibbles);

  int32_t Size() const { return static_cast<int32_t>(bytes_.CurrentSize()); }
  const uint8_t* Bytes() const { return bytes_.Memory(); }
  const std::string& DumpName() const { return dumpName_; }
  bool AsHex() const { return asHex_; }
  bool SwapNibbles() const { return swapNibbles_; }

  // Whether the data object renders this format (its own format, text, the group
  // descriptor, the file contents).
  static bool Renders(TClipFormat format);
  // The size in bytes of the format's layout; 0 for a format it does not render.
  int64_t LayoutSize(TClipFormat format) const;
  // Writes the layout into `dest`, which holds LayoutSize(format) zero bytes.
  // `writeTime` is the file time (100 ns units since 1601, UTC) the group
  // descriptor gives the virtual file.
  void Render(TClipFormat format, uint8_t* dest, uint64_t writeTime) const;

 private:
  // The bytes plain text carries: those before the first zero byte.
  int64_t PlainTextLength() const;

  TMemoryStream bytes_;
  std::string dumpName_;
  bool asHex_;
  bool swapNibbles_;
};

}  // namespace ostrel
