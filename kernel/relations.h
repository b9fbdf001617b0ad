// How the lines through two segments lie: exact tests, no tolerance.
//
// d1 = B1 - A1, d2 = B2 - A2 and w = A2 - A1 are formed with Direction. A
// zero-length segment has the direction (0, 0, 0), which is parallel to
// everything. Each test raises EOverflow when a quantity it needs overflows;
// a quantity after a deciding early exit is never formed. The tests the
// decision asks of a pair that is not collinear are the reference's
// (kernel/reference/plane_relations.h).
#pragma once

#include "kernel/geometry.h"

// True when the cross product of d1 and d2 is zero in all three components.
bool AreParallel(const TSegment3& S1, const TSegment3& S2);

// True when d1 is parallel to d2 and to w. Not symmetric: a zero-length S1 is
// collinear with every S2.
bool AreCollinear(const TSegment3& S1, const TSegment3& S2);
