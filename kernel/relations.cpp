#include "kernel/relations.h"

namespace {

// The components of d1 x d2 (the second with its sign reversed), each tested
// as soon as it is formed. CrossingPoint's pivot minors repeat c2 and c3 with
// the same products in the same order, so both agree bit for bit.
bool AreParallelDirections(const TPoint3& d1, const TPoint3& d2) {
  if (Det2(d1.Y, d1.Z, d2.Y, d2.Z) != 0) return false;
  if (Det2(d1.X, d1.Z, d2.X, d2.Z) != 0) return false;
  return Det2(d1.X, d1.Y, d2.X, d2.Y) == 0;
}

}  // namespace

bool AreParallel(const TSegment3& S1, const TSegment3& S2) {
  const TPoint3 d1 = Direction(S1);
  const TPoint3 d2 = Direction(S2);
  return AreParallelDirections(d1, d2);
}

bool AreCollinear(const TSegment3& S1, const TSegment3& S2) {
  // B2 enters only through the first test.
  return AreParallel(S1, S2) && AreParallel(S1, TSegment3{S1.A, S2.A});
}
