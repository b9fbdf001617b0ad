#include "kernel/reference/overlap.h"

#include "kernel/relations.h"

namespace {

TIntersection Empty() { return {TIntersectionKind::Empty, TIntersectionCase::Collinear, {}, {}}; }

TIntersection Point(const TPoint3& P) {
  return {TIntersectionKind::Point, TIntersectionCase::Collinear, P, {}};
}

// Two ends that compare equal (a zero of either sign counts as 0) are one
// point, the first of them.
TIntersection Segment(const TPoint3& P, const TPoint3& Q) {
  if (P.X == Q.X && P.Y == Q.Y && P.Z == Q.Z) return Point(P);
  return {TIntersectionKind::Segment, TIntersectionCase::Collinear, P, Q};
}

// Orients and orders the working copies and compares the three lengths.
TIntersection Overlap(TSegment3 S1, TSegment3 S2, bool mayExchangeRoles) {
  TPoint3 d1 = Direction(S1);
  TPoint3 d2 = Direction(S2);

  // The second segment now runs the same way as the first; a dot product of
  // exactly 0 (a zero-length segment) changes nothing.
  if (Dot(d1, d2) < 0) {
    SwapEnds(S2);
    Negate(d2);
  }

  // The segment that starts first along the common direction goes first. w
  // keeps its value: only its length is used, the same either way.
  const TPoint3 w = Direction(TSegment3{S1.A, S2.A});
  if (Dot(d1, w) < 0) {
    SwapSegments(S1, S2);
    SwapVectors(d1, d2);
  }

  const Extended L1 = VecLength(d1);
  const Extended L2 = VecLength(d2);
  const Extended L3 = VecLength(w);

  // A zero-length first segment cannot be ordered along a direction of its
  // own, so the lengths alone would call a point inside the second segment
  // apart from it. Asking with the roles exchanged orders the point along
  // the second segment instead.
  if (mayExchangeRoles && L1 == 0 && L2 > 0) {
    if (AreCollinear(S2, S1)) return Overlap(S2, S1, false);
    return Empty();
  }

  if (L1 < L3) return Empty();       // starts beyond the first's end
  if (L1 == L3) return Point(S1.B);  // starts at the first's end
  if (L3 > 0) {                      // starts strictly inside
    if (L2 < L1 - L3) return Segment(S2.A, S2.B);
    return Segment(S2.A, S1.B);
  }
  if (L2 < L1) return Segment(S2.A, S2.B);  // common start, second shorter
  return Segment(S1.A, S1.B);
}

}  // namespace

TIntersection CollinearIntersection(TSegment3 S1, TSegment3 S2) { return Overlap(S1, S2, true); }
