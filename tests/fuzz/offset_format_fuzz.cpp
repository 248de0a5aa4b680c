// Any text as an offset format, with any bytes per row and per column: either a
// clean EHexException that leaves the format text alone, or a format whose
// offsets can be written and read back. The first two input bytes give the row
// and column sizes (1..256), the rest is the format text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hexeditor/offset_format.h"
#include "vcl/exceptions.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void CheckOffset(const ostrel::THexOffsetFormat& format, uint32_t position, bool lowerCase) {
  const std::string text = ostrel::FormatOffsetText(format, position, lowerCase);
  Check(text.starts_with(format.Prefix) && EndsWith(text, format.Suffix));
  Check(text.size() >= format.Prefix.size() + format.Suffix.size());
  std::string_view digits(text);
  digits.remove_prefix(format.Prefix.size());
  digits.remove_suffix(format.Suffix.size());
  if (digits.empty()) {
    Check(position == 0 && (format.MinWidth & 0xFF) == 0);
    return;
  }
  Check(digits.size() >= static_cast<size_t>(format.MinWidth & 0xFF));
  for (char c : digits) Check(lowerCase ? !(c >= 'A' && c <= 'F') : !(c >= 'a' && c <= 'f'));
  Check(ostrel::DigitsToNumber(digits, format.Radix) == position / format.BytesPerUnit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int bytesPerRow = data[0] + 1;
  const int bytesPerColumn = data[1] + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  ostrel::THexOffsetFormat format;
  const std::string previous = "-!10:0x|";
  ostrel::ParseOffsetFormat(format, previous, bytesPerRow, bytesPerColumn);
  try {
    ostrel::ParseOffsetFormat(format, text, bytesPerRow, bytesPerColumn);
  } catch (const ostrel::EHexException&) {
    Check(format.FormatText == previous);
    return 0;
  }
  Check(format.FormatText == text);
  if (text.empty()) {
    Check(ostrel::FormatOffsetText(format, 1234, false).empty());
    return 0;
  }
  Check(format.Radix >= 2 && format.Radix <= 16);
  Check(format.BytesPerUnit >= 1 && format.BytesPerUnit <= 256);
  for (uint32_t position : {0u, 1u, 255u, 0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    for (bool lowerCase : {false, true}) CheckOffset(format, position, lowerCase);
  return 0;
}
