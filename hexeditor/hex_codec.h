// Hex text codec: bytes to two upper-case digits each and back, read leniently.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ostrel {

// Writes exactly 2 * count digits ("0123456789ABCDEF"), high nibble first unless
// `swap`, followed by a zero character; dest has room for 2 * count + 1. Returns dest.
char* BytesToHexText(const uint8_t* source, char* dest, size_t count, bool swap);

// Reads exactly `count` characters; the 22 characters 0-9, a-f, A-F are digits and
// every other character (the zero character too) is skipped without breaking a
// pair; a final unpaired digit is dropped. Writes at most count / 2 bytes and
// stores their number in `written`. Returns dest. Each byte is written behind the
// characters already read, so dest may be the source itself.
uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written);

// The same for a text read a piece at a time: `pending` carries the value of a
// digit left unpaired at the end of one piece (-1 for none) into the next call,
// where it pairs with the first digit. Start a text with -1; a digit still
// pending after its last piece is dropped.
uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        int& pending, size_t& written);

// The plain byte-at-a-time forms, kept as the reference the fast forms are
// tested against.
namespace portable {
char* BytesToHexText(const uint8_t* source, char* dest, size_t count, bool swap);
uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        size_t& written);
uint8_t* HexTextToBytes(const char* source, uint8_t* dest, size_t count, bool swap,
                        int& pending, size_t& written);
}  // namespace portable

// The display digit tables of the editor's painting; the codec always writes
// upper case.
inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";

}  // namespace ostrel
