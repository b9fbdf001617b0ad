#include "window/view_placement.h"

#include <algorithm>

namespace {

// v moved into [low, high - size], or to low when it does not fit.
int Within(int v, int low, int high, int size) { return std::max(low, std::min(v, high - size)); }

enum class TSide { Right, Left, Below, Above };

TScreenBox Room(TSide side, const TScreenBox& main, const TScreenBox& area, int gap) {
  switch (side) {
    case TSide::Right:
      return {main.Right() + gap, area.Top, area.Right() - main.Right() - gap, area.Height};
    case TSide::Left: return {area.Left, area.Top, main.Left - gap - area.Left, area.Height};
    case TSide::Below:
      return {area.Left, main.Bottom() + gap, area.Width, area.Bottom() - main.Bottom() - gap};
    case TSide::Above: return {area.Left, area.Top, area.Width, main.Top - gap - area.Top};
  }
  return {};
}

// A width x height box in room, against main's near side and level with it
// as far as room lets it be.
TScreenBox PlaceIn(TSide side, const TScreenBox& room, const TScreenBox& main, int width,
                   int height) {
  switch (side) {
    case TSide::Right:
      return {room.Left, Within(main.Top, room.Top, room.Bottom(), height), width, height};
    case TSide::Left:
      return {room.Right() - width, Within(main.Top, room.Top, room.Bottom(), height), width,
              height};
    case TSide::Below:
      return {Within(main.Left, room.Left, room.Right(), width), room.Top, width, height};
    case TSide::Above:
      return {Within(main.Left, room.Left, room.Right(), width), room.Bottom() - height, width,
              height};
  }
  return {};
}

}  // namespace

bool Overlap(const TScreenBox& a, const TScreenBox& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TScreenBox KeptOnScreen(const TScreenBox& box, const TScreenBox& area) {
  return {Within(box.Left, area.Left, area.Right(), box.Width),
          Within(box.Top, area.Top, area.Bottom(), box.Height), box.Width, box.Height};
}

TScreenBox ViewPlacement(const TScreenBox& mainWanted, const TScreenBox& area, int width,
                         int height, int least, int gap) {
  const TScreenBox main = KeptOnScreen(mainWanted, area);
  width = std::clamp(width, 1, std::max(1, area.Width));
  height = std::clamp(height, 1, std::max(1, area.Height));
  constexpr TSide kSides[] = {TSide::Right, TSide::Left, TSide::Below, TSide::Above};
  for (const TSide side : kSides) {
    const TScreenBox room = Room(side, main, area, gap);
    if (room.Width >= width && room.Height >= height)
      return PlaceIn(side, room, main, width, height);
  }
  // No side holds it whole: the one that shows the most of it.
  TSide best = TSide::Right;
  long long shown = -1;
  for (const TSide side : kSides) {
    const TScreenBox room = Room(side, main, area, gap);
    const long long w = std::clamp(room.Width, 0, width), h = std::clamp(room.Height, 0, height);
    if (w * h > shown) {
      shown = w * h;
      best = side;
    }
  }
  const TScreenBox room = Room(best, main, area, gap);
  const int w = std::min(room.Width, width), h = std::min(room.Height, height);
  const int floorW = std::min(least, width), floorH = std::min(least, height);
  if (w >= floorW && h >= floorH) return PlaceIn(best, room, main, w, h);
  // Too little room anywhere: over main, but on the screen and large enough to use.
  const TScreenBox over = PlaceIn(best, room, main, std::max(w, floorW), std::max(h, floorH));
  return KeptOnScreen(over, area);
}
