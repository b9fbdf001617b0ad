// The distance of two segments written with the kernel's primitives alone,
// each value checked as it is formed: the readable statement of the method,
// and the reference that SegmentDistance (kernel/segment_distance.h) is
// checked against bit for bit and fault for fault. Tests and benchmarks
// link it; the programs do not.
#pragma once

#include "kernel/geometry.h"
#include "kernel/segment_distance.h"

TSegmentDistance SegmentDistanceStepByStep(const TSegment3& S1, const TSegment3& S2);
