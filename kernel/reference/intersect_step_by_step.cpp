/*
 * Asks each relation in turn and returns at the first that settles the pair, so later branches
 * rely on the earlier answers.
 */
#include "kernel/reference/intersect_step_by_step.h"

#include "kernel/reference/crossing.h"
#include "kernel/reference/overlap.h"
#include "kernel/reference/plane_relations.h"
#include "kernel/relations.h"

TIntersection IntersectStepByStep(const TSegment3& S1, const TSegment3& S2) {
  using enum TIntersectionCase;
  // Collinear first: a collinear pair is also coplanar and parallel.
  if (AreCollinear(S1, S2)) return CollinearIntersection(S1, S2);
  if (!AreCoplanar(S1, S2)) return {TIntersectionKind::Empty, Skew, {}, {}};
  if (AreCrossing(S1, S2)) {
    const TCrossing crossing = LocateCrossing(S1, S2);
    const TIntersectionKind kind =
        crossing.OnBothSegments ? TIntersectionKind::Point : TIntersectionKind::Empty;
    return {kind, Crossing, crossing.Point, {}};
  }
  // Coplanar yet not crossing means parallel; a zero-length S2 off S1's line also ends here.
  return {TIntersectionKind::Empty, Parallel, {}, {}};
}
