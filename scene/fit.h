// The box a picture is fitted to. Coordinates may span the whole extended
// range, so the fit works on them scaled by a power of two (exact) into
// (-1, 1): sums and differences of such values cannot overflow.
#pragma once

#include <span>

#include "kernel/geometry.h"

// Coordinate k of p: 0 is X, 1 is Y, 2 is Z.
inline long double Coordinate(const TPoint3& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }
inline long double& Coordinate(TPoint3& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }

struct TFit {
  int Exponent = 0;  // a world coordinate is the normalised one times 2^Exponent
  TPoint3 Low;       // the box the axes run along, normalised
  TPoint3 High;
  TPoint3 Centre;
  long double Radius = 1;  // half the box's diagonal: > 0, whatever the turn fits
};

// The bounding box of points (at least one, all finite). A side much shorter
// than the longest (a flat or straight scene) grows upward from its low end
// so that its axis still shows.
TFit FitBox(std::span<const TPoint3> points);

// p scaled by 2^-Exponent; a part too small for that scale becomes 0.
TPoint3 Normalised(const TFit& fit, const TPoint3& p);
