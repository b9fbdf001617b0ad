/*
 * Tests a claimed intersection against the separately computed distance between the segments.
 */
#include "batch/distance_answer.h"

#include <algorithm>
#include <cmath>

// With a largest magnitude of 8 the limit is 2^-56; equality still passes.
bool DistanceBeyondAnswer(const TSegment3& S1, const TSegment3& S2, const TIntersection& answer,
                          const TSegmentDistance& distance) {
  // An empty answer claims no contact, so no distance contradicts it.
  if (answer.Kind == TIntersectionKind::Empty) return false;
  Extended m = 0;
  for (const TPoint3* p : {&S1.A, &S1.B, &S2.A, &S2.B})
    m = std::max({m, std::fabs(p->X), std::fabs(p->Y), std::fabs(p->Z)});
  // 32 * 2^-64 = 2^-59: exact, whatever m is.
  return distance.Distance > std::ldexp(m, -59);
}
