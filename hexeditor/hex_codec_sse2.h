// SSE2 block kernels behind the hex text codec; without SSE2 they do nothing and
// the codec's table-driven loops do all the work.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ostrel::detail {

// Encodes a leading part of `source`, at least all its whole 16-byte blocks but
// one (2 characters per byte, no terminator). Returns the number of bytes encoded.
size_t EncodeHexBlocks(const uint8_t* source, char* dest, size_t count, bool swap);

// Decodes leading 16-character blocks of `source` for as long as every character
// of a block is a hex digit, writing 8 bytes per block. Returns the number of
// characters consumed (the bytes written are half of it).
size_t DecodeCleanHexBlocks(const char* source, uint8_t* dest, size_t count, bool swap);

// Writes `pairs` bytes, each from two consecutive digit values (0..15) of
// `values`, the first the high nibble unless `swap`; nothing past them. With
// `stream` the bytes bypass the caches.
void PairDigitValues(const uint8_t* values, uint8_t* dest, size_t pairs, bool swap, bool stream);

}  // namespace ostrel::detail
