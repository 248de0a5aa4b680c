/*
 * Moves a window off a rectangle it would cover. Four shifted copies are tried, each set a gap
 * away from one side of that rectangle, and the one inside the screen that needs the shortest move
 * wins.
 */
#include "hexeditor_ex/dialog_placement.h"

#include <cstdlib>

namespace ostrel {

namespace {

constexpr int kGap = 8;

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  // The edges are half-open, so rectangles that only touch do not overlap.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Inside(const platform::Rect& r, const platform::Rect& screen) {
  return r.Left >= screen.Left && r.Top >= screen.Top && r.Right <= screen.Right &&
         r.Bottom <= screen.Bottom;
}

platform::Rect Moved(const platform::Rect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace

platform::Rect PlaceAside(const platform::Rect& window, const platform::Rect& keepClear,
                          const platform::Rect& screen) {
  if (keepClear.Empty() || !Overlap(window, keepClear)) return window;
  // A window top of 100 and a keepClear bottom of 200 move the window by 108, to a top of 208.
  const platform::Rect candidates[] = {
      Moved(window, 0, keepClear.Bottom + kGap - window.Top),
      Moved(window, 0, keepClear.Top - kGap - window.Bottom),
      Moved(window, keepClear.Right + kGap - window.Left, 0),
      Moved(window, keepClear.Left - kGap - window.Right, 0),
  };
  const platform::Rect* best = nullptr;
  int bestDistance = 0;
  for (const platform::Rect& place : candidates) {
    if (!Inside(place, screen)) continue;
    const int distance = std::abs(place.Left - window.Left) + std::abs(place.Top - window.Top);
    // The strict "<" lets the earlier candidate win a tie: below before above, right before left.
    if (!best || distance < bestDistance) {
      best = &place;
      bestDistance = distance;
    }
  }
  // When no candidate fits the screen, the window stays where it is, overlap and all.
  return best ? *best : window;
}

}  // namespace ostrel
