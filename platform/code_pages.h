// The DOS (OEM code page 437) and Windows ANSI (code page 1252) character sets
// as Windows converts between them one byte at a time: the conversion of the
// native build, and what the Windows build gets on a system with these code pages.
#pragma once
#include <cstdint>

namespace ostrel::platform {

// Characters with an exact counterpart map onto it. The others take the best-fit
// character Windows uses (box drawing to "+", "-" and a broken bar, Greek letters
// to their Latin look-alikes, accented capitals to the plain letter); a character
// with no best fit at all becomes "?" (0x3F), the system's default character.
// Bytes 0x00..0x1F and 0x7F map to themselves in both directions.
extern const uint8_t kOem437ToAnsi1252[256];
extern const uint8_t kAnsi1252ToOem437[256];

}  // namespace ostrel::platform
