// The common part of two collinear segments, step by step.
#pragma once

#include "kernel/geometry.h"
#include "kernel/intersection.h"

// Precondition: AreCollinear(S1, S2). The record of Case Collinear: Empty, a
// Point, or a Segment whose ends come in the direction of S1; a segment whose
// two ends compare equal is that one point. Every point is an end of S1 or
// S2, unchanged. Raises EOverflow on an overflow.
TIntersection CollinearIntersection(TSegment3 S1, TSegment3 S2);
