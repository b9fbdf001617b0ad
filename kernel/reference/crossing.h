// The point where the lines through two crossing segments meet, step by step.
#pragma once

#include "kernel/geometry.h"

// Solves a11*t + a12*s = b1, a21*t + a22*s = b2 by Cramer's rule. Returns
// false on an overflow, division by zero or invalid operation; t is written
// only once it is computed, and s likewise, so a fault leaves the output of
// its own step and every later one as it was.
bool Solve2x2(Extended a11, Extended a12, Extended a21, Extended a22, Extended b1, Extended b2,
              Extended& t, Extended& s);

// The crossing point A1 + t*d1 of the two lines, together with whether it lies
// on both segments (0 <= t <= 1 and 0 <= s <= 1, from the same solve).
struct TCrossing {
  TPoint3 Point;
  bool OnBothSegments = false;
};

// Precondition: AreCrossing(S1, S2). Raises EOverflow when the solve or the
// point overflows.
TCrossing LocateCrossing(const TSegment3& S1, const TSegment3& S2);

// LocateCrossing's point: the meeting point of the lines, wherever it lies.
TPoint3 CrossingPoint(const TSegment3& S1, const TSegment3& S2);
