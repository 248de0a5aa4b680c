// Character translation of the character pane: data byte to shown character and
// typed character to data byte, for the six translation kinds.
#pragma once
#include <cstdint>

#include "platform/system_services.h"

namespace ostrel {

enum THexTranslationKind : uint8_t { tkAsIs = 0, tkDos8, tkASCII, tkMac, tkBCD, tkCustom };

// "WIN", "DOS", ... and "Windows", "Dos 8 Bit", ...; empty for values out of range.
const char* TranslationShortName(THexTranslationKind kind);
const char* TranslationLongName(THexTranslationKind kind);

// The character shown for data byte `b`. `maskChar` 0 switches masking off. The
// DOS conversions go through `system`.
uint8_t ByteToChar(THexTranslationKind kind, uint8_t b, uint8_t maskChar,
                   const platform::SystemServices& system);

// The data byte for typed character `c`; 0 means it cannot be typed.
uint8_t CharToByte(THexTranslationKind kind, uint8_t c, const platform::SystemServices& system);

// The fixed tables: Macintosh (bytes 0x80..0xFF, index b - 0x80) and EBCDIC, each
// with its exact inverse for typing.
extern const uint8_t kMacToAnsi[128];
extern const uint8_t kAnsiToMac[128];
extern const uint8_t kEbcdicToAnsi[256];
extern const uint8_t kAnsiToEbcdic[256];

// The custom tables shared by all editors; identities from the start.
extern uint8_t CustomDisplayTable[256];
extern uint8_t CustomTypingTable[256];

}  // namespace ostrel
