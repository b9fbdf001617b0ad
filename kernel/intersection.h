// How two segments meet, as a record.
#pragma once

#include "kernel/geometry.h"

// What the two segments have in common.
enum class TIntersectionKind { Empty, Point, Segment };

// Which case of the decision settled it, in the order the decision asks:
// both on one line; lines apart in space; lines in one plane that meet;
// distinct parallel lines in one plane.
enum class TIntersectionCase { Collinear, Skew, Crossing, Parallel };

template <class Point>
struct TIntersectionOf {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  Point P;
  Point Q;
};
