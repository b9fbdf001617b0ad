// What may reach the toolkit's integer drawing: pixel coordinates that lie
// within a small distance of the window, never huge or undefined ones.
#pragma once

#include <optional>

#include "scene/projector.h"

struct TPixel {
  int X = 0;
  int Y = 0;
};

struct TPixelLine {
  TPixel From, To;
};

// The window's pixels with a border of slack around them.
struct TClipRect {
  long double Left, Top, Right, Bottom;
};

TClipRect WindowClip(int width, int height, int slack);

// The stretch of the line from a to b that lies inside rect, rounded to pixels; nothing
// when it misses the rect or an end is not finite.
std::optional<TPixelLine> ClipLine(TScreenPoint a, TScreenPoint b, const TClipRect& rect);

// p rounded to a pixel when it lies inside rect.
std::optional<TPixel> ClipPoint(TScreenPoint p, const TClipRect& rect);
