// Texts in the view that must not cover one another: each is placed in the
// first of its candidate places that overlaps nothing placed before it, so
// what is placed first wins (the ends' names before the axes' ticks).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "scene/clip.h"

// A box of pixels: left, top and its size.
struct TPixelBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

bool Overlap(const TPixelBox& a, const TPixelBox& b);

class TLabelBoard {
 public:
  // Keeps box free of labels (a legend, a status line).
  void Reserve(const TPixelBox& box) { taken_.push_back(box); }

  // The box of a width x height text centred on the first of centres whose
  // box overlaps nothing placed or reserved, now taken; nothing when every
  // one does.
  std::optional<TPixelBox> Place(std::span<const TPixel> centres, int width, int height);

 private:
  std::vector<TPixelBox> taken_;
};
