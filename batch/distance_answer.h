// The distance a line's answer carries beside it, when asked for.
#pragma once

#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"
#include "numbers/faults.h"

// SegmentDistance's own record, within its stated bound whatever the answer
// says, or the fault that stopped it (Value then zeros).
struct TDistanceAnswer {
  TSegmentDistance Value;
  TFault Fault = TFault::None;
  // The answer says the segments meet, but they are farther apart than the
  // distance's bound allows for segments that meet: the two disagree, and
  // the 80-bit answer is the one that is wrong.
  bool BeyondAnswer = false;
};

// Whether distance, SegmentDistance's for S1 and S2, is beyond its bound
// 32*2^-64*M (M the largest magnitude of the twelve coordinates) while
// answer, Intersect's for them, says they meet.
bool DistanceBeyondAnswer(const TSegment3& S1, const TSegment3& S2, const TIntersection& answer,
                          const TSegmentDistance& distance);
