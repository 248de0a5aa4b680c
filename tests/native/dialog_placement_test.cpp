// The Find dialog's move aside: clear of the match, on the screen, nearest first.
#include "hexeditor_ex/dialog_placement.h"

#include <gtest/gtest.h>

namespace ostrel::testing {
namespace {

struct PlacementCase {
  const char* name;
  platform::Rect window, match;
  platform::Rect expected;
};

// All six cases share this 1000 by 800 screen.
constexpr platform::Rect kScreen{0, 0, 1000, 800};

// The cases follow PlaceAside's order of preference: below the match, then above it, then to a
// side, each 8 pixels clear of it. For example, a match ending at 620 would put the 200-high
// window at 628..828, past the screen's 800, so it goes above to 392..592.
const PlacementCase kCases[] = {
    {"clear already", {600, 100, 900, 300}, {100, 100, 400, 120}, {600, 100, 900, 300}},
    {"nothing to keep clear of", {600, 100, 900, 300}, {}, {600, 100, 900, 300}},
    {"below the match", {100, 50, 400, 250}, {100, 100, 500, 120}, {100, 128, 400, 328}},
    {"above when below is off the screen", {100, 500, 400, 700}, {100, 600, 500, 620}, {100, 392, 400, 592}},
    {"to a side when neither fits", {300, 0, 600, 800}, {0, 300, 500, 320}, {508, 0, 808, 800}},
    {"stays when nothing fits", {0, 0, 1000, 800}, {400, 400, 500, 420}, {0, 0, 1000, 800}},
};

TEST(PlaceAside, KeepsClearOfTheMatchOnTheScreen) {
  for (const PlacementCase& c : kCases) {
    EXPECT_EQ(PlaceAside(c.window, c.match, kScreen), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ostrel::testing
