// How two segments meet, as numbers: the result record of the kernel and the
// one entry that decides it.
#pragma once

#include "kernel/geometry.h"

// What the two segments have in common.
enum class TIntersectionKind { Empty, Point, Segment };

// Which case of the decision settled it, in the order the decision asks:
// both on one line; lines apart in space; lines in one plane that meet;
// distinct parallel lines in one plane.
enum class TIntersectionCase { Collinear, Skew, Crossing, Parallel };

// A plain record; every point in it is exactly what the kernel computed or an
// end of an input segment, unchanged to the last bit.
//
// Kind Point: P is the common point. Kind Segment: P and Q are the two ends,
// in the order the result line names them (along the first segment as given,
// when it has non-zero length), and they differ. Case Crossing: P is where
// the two lines meet, also when that lies outside a segment and Kind is Empty.
// Any point not named here is (0, 0, 0).
//
// Over a point type of its own, the same record holds the exact decision's
// answer (exact/exact_intersection.h).
template <class Point>
struct TIntersectionOf {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  Point P;
  Point Q;
};

using TIntersection = TIntersectionOf<TPoint3>;

// The Find command's decision: both on one line, lines apart in space,
// lines that meet, else distinct parallel lines. Raises EOverflow on an
// arithmetic fault of any step. Formed in one pass, for speed; the rule it
// follows is written out, step by step, in IntersectStepByStep
// (kernel/reference/intersect_step_by_step.h): each value the steps form is
// formed once, with the same operations in the same order, so the record and
// the faults are the reference's.
TIntersection Intersect(const TSegment3& S1, const TSegment3& S2);

// Intersect with the fault as a value, for callers that meet many faults
// (the batch tool): fault None and Intersect's record, or the fault
// Intersect would raise and an Empty, Skew record whose points are
// (0, 0, 0). Intersect is this with the fault raised.
TIntersection TryIntersect(const TSegment3& S1, const TSegment3& S2, TFault& fault);
