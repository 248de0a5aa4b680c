// Any block through the conversion of any format: the first input byte picks the
// format (the sixteen standard ones and the editor's registered ones), the rest is
// the block, held in memory of exactly its size so that the address sanitizer
// catches a read past it. What comes out must come from the block and stay within
// the bounds of its conversion.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "hexeditor_ex/medium_bytes.h"

namespace {

using ostrel::TMediumConversion;

void Check(bool ok) {
  if (!ok) std::abort();
}

ostrel::TClipFormat PickFormat(uint8_t pick) {
  const ostrel::THexClipFormats& own = ostrel::ClipFormats();
  const ostrel::TClipFormat registered[] = {own.CF_EDITOR, own.CF_RTF, own.CF_FILECONTENTS,
                                            own.CF_FILEGROUPDESCRIPTOR};
  if (pick < 17) return pick;  // 0 and the sixteen standard formats
  return registered[pick % 4];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const ostrel::TClipFormat format = PickFormat(data[0]);
  const size_t blockSize = size - 1;
  auto block = std::make_unique<uint8_t[]>(blockSize);
  if (blockSize) std::memcpy(block.get(), data + 1, blockSize);

  const TMediumConversion conversion = ostrel::ConversionFor(format);
  ostrel::TMemoryStream out;
  if (conversion == TMediumConversion::mcPalette) {
    // The system hands over the entries; any count of them fits its file image.
    const uint16_t count = static_cast<uint16_t>(blockSize / 4 > 65535 ? 65535 : blockSize / 4);
    ostrel::PaletteToBytes(block.get(), count, out);
    Check(out.Size() == (count ? 4 + 4 * int64_t{count} : 0));
    Check(count == 0 || std::memcmp(out.Memory() + 4, block.get(), size_t{count} * 4) == 0);
    return 0;
  }
  ostrel::BlockToBytes(conversion, block.get(), blockSize, out);
  const int64_t n = out.Size();
  const uint8_t* bytes = out.Memory();
  switch (conversion) {
    case TMediumConversion::mcEditor:
      Check(n == 0 || (blockSize >= 12 && n <= int64_t(blockSize) - 12 &&
                       std::memcmp(bytes, block.get() + 12, size_t(n)) == 0));
      break;
    case TMediumConversion::mcText:
      Check(n <= int64_t(blockSize) && (n == 0 || std::memchr(bytes, 0, size_t(n)) == nullptr));
      Check(n == 0 || std::memcmp(bytes, block.get(), size_t(n)) == 0);
      break;
    case TMediumConversion::mcWideText:
      Check(n % 2 == 0 && n <= int64_t(blockSize));
      for (int64_t i = 0; i < n; i += 2) Check((bytes[i] | bytes[i + 1]) != 0);
      break;
    case TMediumConversion::mcDib:
      Check(n == int64_t(blockSize) + 14 && bytes[0] == 'B' && bytes[1] == 'M');
      break;
    case TMediumConversion::mcLocale:
      Check(n == int64_t(blockSize < 2 ? blockSize : 2));
      break;
    case TMediumConversion::mcWhole:
      Check(n == int64_t(blockSize));
      break;
    default:
      Check(n == 0);  // the system's pictures
      break;
  }
  return 0;
}
