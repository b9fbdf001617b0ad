// How far apart two segments are: the distance and a closest pair of points.
//
// The clamped-parameter method: the closest points of the two lines, t on
// the first and s on the second, clamped to [0, 1], with the other parameter
// solved again for a clamped one; the parallel case, where the lines have no
// single closest pair, is taken on its own. Over exact numbers it gives the
// true closest pair; here every sum, difference, product and quotient is one
// rounded extended operation in the order written in segment_distance.cpp,
// and each fault raises what the kernel raises (EOverflow from the products,
// never a division by zero: every quotient is of a numerator already known to
// lie strictly between 0 and a positive denominator). The rule step by step
// is SegmentDistanceStepByStep (kernel/reference/segment_distance_step_by_step.h);
// this one forms the same values in one pass, the same bits and faults.
#pragma once

#include "kernel/geometry.h"
#include "kernel/intersection.h"

// P = A1 + T*(B1 - A1) on the first segment and Q = A2 + S*(B2 - A2) on the
// second, 0 <= T, S <= 1, and Distance = |P - Q| (VecLength). T of 0 or 1
// gives the end A1 or B1 itself, unchanged to the last bit, and so does S.
//
// Where the closest pair is not unique (a zero-length segment, or parallel
// segments whose projections on one another overlap), the record holds the
// one with the smallest T; for that T the closest S is unique.
template <class Number, class Point>
struct TSegmentDistanceOf {
  Number Distance = 0;
  Point P;
  Point Q;
  Number T = 0;
  Number S = 0;
};

using TSegmentDistance = TSegmentDistanceOf<Extended, TPoint3>;

// The closest pair by the method above. Lines count as parallel when the
// kernel's cross product d1 x d2 (AreParallel's three minors) squares to 0:
// every pair Intersect calls Collinear or Parallel, with both segments of
// non-zero length, takes the parallel way here too.
//
// Error: with M the largest magnitude of the twelve coordinates and
// u = 2^-64, |Distance - the true distance of these 80-bit ends| <= 32*u*M
// while no square overflows or underflows: coordinates up to about 1e2400
// in magnitude, and the segments' non-zero lengths above about 1e-2400.
// The relative error is not bounded: segments closer than about u*M come
// out at a distance made of rounding alone, which may be 0.
TSegmentDistance SegmentDistance(const TSegment3& S1, const TSegment3& S2);

// SegmentDistance with the fault as a value, for callers that meet many
// faults (the batch tool): fault None and SegmentDistance's record, or the
// fault it would raise and a record of zeros. SegmentDistance is this with
// the fault raised.
TSegmentDistance TrySegmentDistance(const TSegment3& S1, const TSegment3& S2, TFault& fault);

// The distance beside Intersect's answer for the same pair, so that the two
// never disagree: for a Point answer, 0 at that point; for a Segment answer,
// 0 at its first end P; T and S are then that point's parameters along each
// segment (its projection, clamped; 0 on a zero-length segment). For an
// Empty answer, SegmentDistance, whose Distance may still come out 0.
TSegmentDistance AnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                const TIntersection& answer);

// AnswerDistance with the fault as a value, as TrySegmentDistance.
TSegmentDistance TryAnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                   const TIntersection& answer, TFault& fault);
