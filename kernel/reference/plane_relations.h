// The relations the step-by-step decision asks of a pair that is not
// collinear, as kernel/relations.h states them for d1, d2 and w.
#pragma once

#include "kernel/geometry.h"

// True when Det3(d1, d2, w) is zero.
bool AreCoplanar(const TSegment3& S1, const TSegment3& S2);

// True when d1 is not parallel to d2 and the four ends lie in one plane.
bool AreCrossing(const TSegment3& S1, const TSegment3& S2);
