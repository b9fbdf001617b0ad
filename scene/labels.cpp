/*
 * Places label boxes greedily: a candidate is taken once it clears the boxes in taken_, which then
 * holds it against later calls.
 */
#include "scene/labels.h"

#include <algorithm>

bool Overlap(const TPixelBox& a, const TPixelBox& b) {
  // Strict comparisons let boxes touch: one spanning 0 to 10 and one starting at 10 do not
  // overlap.
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

std::optional<TPixelBox> TLabelBoard::Place(std::span<const TPixel> centres, int width,
                                            int height) {
  for (const TPixel& c : centres) {
    const TPixelBox box{c.X - width / 2, c.Y - height / 2, width, height};
    if (std::none_of(taken_.begin(), taken_.end(),
                     [&](const TPixelBox& t) { return Overlap(box, t); })) {
      taken_.push_back(box);
      return box;
    }
  }
  return std::nullopt;
}
