#include "kernel/reference/segment_distance_step_by_step.h"

#include <algorithm>
#include <cmath>

namespace {

// num / den clamped to [0, 1], for den > 0: the quotient is formed only
// strictly inside, where it cannot overflow or divide by zero.
Extended Clamped(Extended num, Extended den) {
  if (num <= 0) return 0;
  if (num >= den) return 1;
  return Divide(num, den);
}

// The components of U x V, the second with its sign reversed, as
// AreParallel forms them.
TPoint3 Minors(const TPoint3& U, const TPoint3& V) {
  return {Det2(U.Y, U.Z, V.Y, V.Z), Det2(U.X, U.Z, V.X, V.Z), Det2(U.X, U.Y, V.X, V.Y)};
}

// V times a power of two that brings its largest component into [1, 2),
// exactly (a component below the range may lose bits, which leaves it far
// below the largest): products with it stay within the range of the other
// factor.
TPoint3 Normalized(const TPoint3& V) {
  const Extended m = std::max({std::fabs(V.X), std::fabs(V.Y), std::fabs(V.Z)});
  const Extended f = std::ldexp(Extended{1}, -std::max(std::ilogb(m), -16382));
  return {V.X * f, V.Y * f, V.Z * f};
}

// A + t*d, with the ends themselves at t = 0 and t = 1.
TPoint3 At(const TSegment3& S, const TPoint3& d, Extended t) {
  if (t == 0) return S.A;
  if (t == 1) return S.B;
  return {Checked(d.X * t + S.A.X), Checked(d.Y * t + S.A.Y), Checked(d.Z * t + S.A.Z)};
}

}  // namespace

TSegmentDistance SegmentDistanceStepByStep(const TSegment3& S1, const TSegment3& S2) {
  const TPoint3 d1 = Direction(S1);
  const TPoint3 d2 = Direction(S2);
  const TPoint3 w = Direction(TSegment3{S1.A, S2.A});  // A2 - A1
  const Extended a = Dot(d1, d1);
  const Extended e = Dot(d2, d2);
  // g: A2's place along d2 from A1's foot, negated; s = (t*b - g) / e.
  const Extended g = Dot(d2, w);

  Extended t = 0;
  Extended s = 0;
  if (a == 0) {
    // A point: its foot on S2 (or S2's start, itself a point).
    if (e != 0) s = Clamped(-g, e);
  } else if (e == 0) {
    t = Clamped(Dot(d1, w), a);
  } else {
    // The lines' closest point on the first: t = ((w x d2) . n) / (n . n)
    // with n = d1 x d2, both sides times a power of two (m = n normalized)
    // so that neither goes beyond the range of d1 and d2's own squares;
    // parallel lines keep t = 0, the smallest t of the closest pairs once s
    // is clamped and t solved again below.
    const TPoint3 n = Minors(d1, d2);
    const TPoint3 m = Normalized(n);
    const Extended nn = Dot(n, m);
    if (nn != 0) t = Clamped(Dot(Minors(w, d2), m), nn);
    const Extended b = Dot(d1, d2);
    const Extended sNum = Checked(t * b - g);
    if (sNum < 0) {
      t = Clamped(Dot(d1, w), a);  // A2's foot on S1
    } else if (sNum > e) {
      s = 1;
      t = Clamped(Dot(d1, Direction(TSegment3{S1.A, S2.B})), a);  // B2's foot on S1
    } else {
      s = Divide(sNum, e);
    }
  }

  TSegmentDistance r;
  r.T = t;
  r.S = s;
  r.P = At(S1, d1, t);
  r.Q = At(S2, d2, s);
  r.Distance = VecLength(Direction(TSegment3{r.Q, r.P}));
  return r;
}
