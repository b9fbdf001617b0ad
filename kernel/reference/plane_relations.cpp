/*
 * Exact zero tests on directions formed anew in each call.
 */
#include "kernel/reference/plane_relations.h"

#include "kernel/relations.h"

bool AreCoplanar(const TSegment3& S1, const TSegment3& S2) {
  const TPoint3 d1 = Direction(S1);
  const TPoint3 d2 = Direction(S2);
  const TPoint3 w = Direction(TSegment3{S1.A, S2.A});
  return Det3(d1, d2, w) == 0;
}

bool AreCrossing(const TSegment3& S1, const TSegment3& S2) {
  // A parallel pair returns before Det3 is formed and could overflow.
  return !AreParallel(S1, S2) && AreCoplanar(S1, S2);
}
