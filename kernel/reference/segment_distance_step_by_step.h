// The distance of two segments step by step, each value checked as it is
// formed and the first fault raised (EOverflow): the reference that
// SegmentDistance (kernel/segment_distance.h) is checked against bit for bit
// and fault for fault. The steps are SegmentDistanceSteps
// (kernel/segment_distance_steps.h), written once: SegmentDistance's checked
// pass runs them too, so the check is of its unchecked pass. Tests and
// benchmarks link it; the programs do not.
#pragma once

#include "kernel/geometry.h"
#include "kernel/segment_distance.h"

TSegmentDistance SegmentDistanceStepByStep(const TSegment3& S1, const TSegment3& S2);
