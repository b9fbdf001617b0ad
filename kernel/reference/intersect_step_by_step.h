// The kernel's decision asking each routine in turn, as written: the
// readable statement of the rule, and the reference that Intersect
// (kernel/intersection.h), which the programs run, is checked against bit
// for bit and fault for fault. Tests, benchmarks and the fuzz target link
// it; the programs do not.
#pragma once

#include "kernel/geometry.h"
#include "kernel/intersection.h"

// AreCollinear, then AreCoplanar, then AreCrossing with LocateCrossing, else
// distinct parallel lines; a collinear pair goes to CollinearIntersection.
// Raises EOverflow on an arithmetic fault of any step.
TIntersection IntersectStepByStep(const TSegment3& S1, const TSegment3& S2);
