// The exact decision, written once: the kernel's order of cases asked as
// signs of polynomials in the ends, of a policy that forms them in its own
// numbers (exact integers of any width, or upward intervals whose signs may
// stay open). Internal to the exact layer.
#pragma once

#include <cstddef>

#include "kernel/intersection.h"

// A sign the policy's numbers cannot tell: the decision then gives up.
inline constexpr int kSignOpen = 2;

// End I minus end J, ends numbered A1, B1, A2, B2 = 0..3.
struct TEnds {
  std::size_t I;
  std::size_t J;
};

inline constexpr TEnds kD1{1, 0};
inline constexpr TEnds kD2{3, 2};
inline constexpr TEnds kW{2, 0};

// What the decision found: the kind and case, and each point as the input
// end it is (0..3), or -1. A point that is no end (a crossing, P -1 with
// Kind Point) the policy gives in its own numbers; for Crossing, the lines
// meet at A1 + t d1 with t as Place forms it, whether or not the segments do.
struct TDecision {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  int P = -1;
  int Q = -1;
};

// The questions, each a sign (-1, 0, 1) or kSignOpen; for Same and
// Parallel 1 for yes, 0 for no:
//   Same(i, j)      end i equals end j
//   Parallel(u, v)  u x v = 0
//   Dot(u, v)       u . v
//   Side()          (d1 x d2) . w, after Parallel(kD1, kD2) said no
//   SharedEnd()     after Side() said 0, an end of the first segment that
//                   is certainly an end of the second, or -1: for a policy
//                   whose places might stay open there (exact ones say -1,
//                   the places tell them as soon)
//   Place(k)        t, nn - t, s, nn - s for k = 0..3, where A1 + t d1 =
//                   A2 + s d2 over nn = |d1 x d2|^2, after Side() said 0
// asked in the order below, so that a policy may keep what one forms for
// the next. False where a sign stays open.
namespace exact_decision_detail {

// A zero-length first segment at A1 against the second.
template <class TSigns>
bool PointOnSegment(TSigns& signs, TDecision& out) {
  out.Case = TIntersectionCase::Collinear;
  const int pointSecond = signs.Same(3, 2);
  if (pointSecond == kSignOpen) return false;
  int on;
  if (pointSecond == 1) {
    on = signs.Same(0, 2);
  } else {
    // A1 - A2 parallel to d2, with 0 <= (A1 - A2) . d2 <= d2 . d2.
    on = signs.Parallel(TEnds{0, 2}, kD2);
    if (on == 1) {
      const int along = signs.Dot(TEnds{0, 2}, kD2);
      if (along == kSignOpen) return false;
      if (along < 0) {
        on = 0;
      } else {
        const int beyond = signs.Dot(TEnds{3, 0}, kD2);  // d2 . d2 - along
        if (beyond == kSignOpen) return false;
        on = beyond >= 0 ? 1 : 0;
      }
    }
  }
  if (on == kSignOpen) return false;
  if (on == 1) {
    out.Kind = TIntersectionKind::Point;
    out.P = 0;
  }
  return true;
}

// Both on the line through A1 along d1 != 0: each end's place along d1
// compared by the sign of (end - other end) . d1; the common part runs from
// the later start to the earlier end, as input ends.
template <class TSigns>
bool CollinearOverlap(TSigns& signs, TDecision& out) {
  out.Case = TIntersectionCase::Collinear;
  const int ab = signs.Dot(kD2, kD1);
  if (ab == kSignOpen) return false;
  const std::size_t start2 = ab >= 0 ? 2 : 3;
  const std::size_t end2 = ab >= 0 ? 3 : 2;
  const int fromSign = signs.Dot(TEnds{start2, 0}, kD1);
  const int toSign = signs.Dot(TEnds{1, end2}, kD1);
  if (fromSign == kSignOpen || toSign == kSignOpen) return false;
  const std::size_t from = fromSign > 0 ? start2 : 0;
  const std::size_t to = toSign > 0 ? end2 : 1;
  const int order = signs.Dot(TEnds{to, from}, kD1);
  if (order == kSignOpen) return false;
  if (order < 0) return true;
  out.Kind = order == 0 ? TIntersectionKind::Point : TIntersectionKind::Segment;
  out.P = static_cast<int>(from);
  if (order > 0) out.Q = static_cast<int>(to);
  return true;
}

}  // namespace exact_decision_detail

// The decision on the ends the policy holds: a point first segment, then
// collinear, parallel, skew, crossing.
template <class TSigns>
bool Decide(TSigns& signs, TDecision& out) {
  using K = TIntersectionKind;
  using C = TIntersectionCase;
  out.Kind = K::Empty;
  out.P = out.Q = -1;
  const int pointFirst = signs.Same(1, 0);
  if (pointFirst == kSignOpen) return false;
  if (pointFirst == 1) return exact_decision_detail::PointOnSegment(signs, out);
  const int parallel = signs.Parallel(kD1, kD2);
  if (parallel == kSignOpen) return false;
  if (parallel == 1) {
    const int collinear = signs.Parallel(kD1, kW);
    if (collinear == kSignOpen) return false;
    if (collinear == 1) return exact_decision_detail::CollinearOverlap(signs, out);
    out.Case = C::Parallel;
    return true;
  }
  const int side = signs.Side();
  if (side == kSignOpen) return false;
  if (side != 0) {
    out.Case = C::Skew;
    return true;
  }
  out.Case = C::Crossing;
  // Lines that cross meet once: at an end the two segments share.
  const int shared = signs.SharedEnd();
  if (shared >= 0) {
    out.Kind = K::Point;
    out.P = shared;
    return true;
  }
  int place[4];
  bool open = false;
  for (int k = 0; k < 4; ++k) {
    place[k] = signs.Place(k);
    if (place[k] == -1) return true;  // outside a segment
    open = open || place[k] == kSignOpen;
  }
  if (open) return false;
  out.Kind = K::Point;
  // Where the meeting point is an end (t = 0 at A1, t = nn at B1, s alike),
  // that end, exactly.
  for (int k = 0; k < 4; ++k)
    if (place[k] == 0) {
      out.P = k;
      return true;
    }
  return true;
}
