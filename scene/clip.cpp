#include "scene/clip.h"

#include <cmath>

namespace {

TPixel Rounded(long double x, long double y) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

bool Finite(TScreenPoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

}  // namespace

TClipRect WindowClip(int width, int height, int slack) {
  return {-static_cast<long double>(slack), -static_cast<long double>(slack),
          static_cast<long double>(width) + slack, static_cast<long double>(height) + slack};
}

std::optional<TPixel> ClipPoint(TScreenPoint p, const TClipRect& rect) {
  if (!Finite(p) || p.X < rect.Left || p.X > rect.Right || p.Y < rect.Top || p.Y > rect.Bottom)
    return std::nullopt;
  return Rounded(p.X, p.Y);
}

std::optional<TPixelLine> ClipLine(TScreenPoint a, TScreenPoint b, const TClipRect& rect) {
  if (!Finite(a) || !Finite(b)) return std::nullopt;
  // Cohen and Sutherland: an end outside is moved onto the side it lies
  // beyond, that coordinate set exactly and the other one interpolated
  // from the ends, so far-off ends cost no precision near the window.
  enum : unsigned { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };
  const auto code = [&rect](TScreenPoint p) {
    return (p.X < rect.Left    ? kLeft
            : p.X > rect.Right ? kRight
                               : 0u) |
           (p.Y < rect.Top      ? kAbove
            : p.Y > rect.Bottom ? kBelow
                                : 0u);
  };
  unsigned ca = code(a), cb = code(b);
  // Each round puts one end on a side for good: four rounds an end at most.
  for (int round = 0; round < 8 && (ca | cb) != 0; ++round) {
    if ((ca & cb) != 0) return std::nullopt;
    const bool first = ca != 0;
    const unsigned c = first ? ca : cb;
    TScreenPoint p;
    if (c & (kLeft | kRight)) {
      p.X = c & kLeft ? rect.Left : rect.Right;
      p.Y = a.Y + (b.Y - a.Y) * ((p.X - a.X) / (b.X - a.X));
    } else {
      p.Y = c & kAbove ? rect.Top : rect.Bottom;
      p.X = a.X + (b.X - a.X) * ((p.Y - a.Y) / (b.Y - a.Y));
    }
    if (!Finite(p)) return std::nullopt;
    if (first) {
      a = p;
      ca = code(a);
    } else {
      b = p;
      cb = code(b);
    }
  }
  if ((ca | cb) != 0) return std::nullopt;
  return TPixelLine{Rounded(a.X, a.Y), Rounded(b.X, b.Y)};
}
