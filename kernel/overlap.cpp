#include "overlap.h"

#include "relations.h"
#include "result_lines.h"

namespace {

const char* const kEmptyLine = "Пересечение пусто.";

// Orients and orders the working copies, compares the three lengths and
// returns the line. All arithmetic happens before the caller appends it.
std::string OverlapLine(TSegment3 S1, TSegment3 S2, bool mayExchangeRoles) {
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
    if (AreCollinear(S2, S1)) return OverlapLine(S2, S1, false);
    return kEmptyLine;
  }

  if (L1 < L3) return kEmptyLine;                 // starts beyond the first's end
  if (L1 == L3) return PointLine(S1.B);           // starts at the first's end
  if (L3 > 0) {                                   // starts strictly inside
    if (L2 < L1 - L3) return SegmentLine(S2.A, S2.B);
    return SegmentLine(S2.A, S1.B);
  }
  if (L2 < L1) return SegmentLine(S2.A, S2.B);    // common start, second shorter
  return SegmentLine(S1.A, S1.B);
}

}  // namespace

void CollinearOverlap(TSegment3 S1, TSegment3 S2, TLineList& Lines) {
  Lines.Add(OverlapLine(S1, S2, true));
}
