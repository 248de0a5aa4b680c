// The decoders behind HexTextToBytes: the build's baseline and the faster ones
// that need more of the processor, one of which is chosen at run time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace ostrel::detail {

// The piecewise form of HexTextToBytes (see hex_codec.h): same arguments, same
// results, dest may be the source itself.
using HexDecodeFunction = uint8_t* (*)(const char* source, uint8_t* dest, size_t count,
                                       bool swap, int& pending, size_t& written);

struct HexDecoder {
  const char* name;
  bool (*supported)();  // whether this processor (and its system) can run it
  HexDecodeFunction decode;
};

// Every decoder built into the module, fastest first; the last one, the build's
// baseline, runs everywhere.
std::span<const HexDecoder> HexDecoders();

// The first decoder of the list that this processor supports, chosen once.
const HexDecoder& ChosenHexDecoder();

// Characters that the decoders with a separate digit pass take at a time; texts
// are cut into pieces of this size, which tests place digits and separators
// around.
inline constexpr size_t kHexDecodeChunk = 4096;

}  // namespace ostrel::detail
