// Where a dialog goes so that it does not cover what it points at.
#pragma once
#include "platform/types.h"

namespace ostrel {

// The place for a window at `window` (screen pixels) that keeps clear of `keepClear`:
// the window itself when it covers none of it, else the nearest place just below,
// above, right or left of it that lies inside `screen`; the window itself when
// none does.
platform::Rect PlaceAside(const platform::Rect& window, const platform::Rect& keepClear,
                          const platform::Rect& screen);

}  // namespace ostrel
