// Reading an offset a reader types to go to: as the offset column writes it (the
// editor's offset format: radix, prefix, suffix, unit), as 0x1F, $1F or 1Fh, or
// in decimal; a leading + or - counts from the caret.
#pragma once
#include <cstdint>
#include <string_view>

#include "hexeditor/offset_format.h"

namespace ostrel {

enum class TOffsetInputError { None, Empty, Unreadable, OutOfRange };

struct TOffsetInput {
  TOffsetInputError Error = TOffsetInputError::None;
  int64_t Position = -1;  // the byte position (also when out of range)
};

// `lastAllowed` is the highest position the caret may take (DataSize - 1, or
// DataSize in insert mode); below 0 nothing is in range.
TOffsetInput ReadOffsetInput(std::string_view text, const THexOffsetFormat& format, int64_t caret,
                             int64_t lastAllowed);

}  // namespace ostrel
