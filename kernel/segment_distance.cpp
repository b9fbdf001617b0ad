// The distance in one routine with two passes: the checked one tests each
// value for finiteness as the kernel's primitives do and normalizes the
// normal n (below); the unchecked one runs where InUncheckedRange holds, in
// which nothing can fault and n needs no normalizing, and forms every value
// with the same operations in the same order. The normalizing multiplies by
// a power of two and within that range changes no bit of the quotient it
// serves: there the components of n are 0 or at least 2^-2126 and at most
// 2^2004, so every scaled product and sum is the unscaled one times that
// power, exactly. So both passes give the same record.
#include "kernel/segment_distance.h"

#include <algorithm>
#include <cmath>

#include "kernel/unchecked_range.h"

namespace {

template <bool kChecked>
inline Extended Ck(Extended x) {
  if constexpr (kChecked) return Checked(x);
  return x;
}

template <bool kChecked>
inline TPoint3 From(const TPoint3& A, const TPoint3& B) {
  return {Ck<kChecked>(B.X - A.X), Ck<kChecked>(B.Y - A.Y), Ck<kChecked>(B.Z - A.Z)};
}

// Dot, as the kernel forms it.
template <bool kChecked>
inline Extended DotOf(const TPoint3& U, const TPoint3& V) {
  return Ck<kChecked>((U.X * V.X + U.Y * V.Y) + U.Z * V.Z);
}

// The components of U x V, the second with its sign reversed, as
// AreParallel forms them (Det2).
template <bool kChecked>
inline TPoint3 Minors(const TPoint3& U, const TPoint3& V) {
  return {Ck<kChecked>(U.Y * V.Z - U.Z * V.Y), Ck<kChecked>(U.X * V.Z - U.Z * V.X),
          Ck<kChecked>(U.X * V.Y - U.Y * V.X)};
}

// num / den clamped to [0, 1], for den > 0: the quotient is formed only
// strictly inside, where it cannot overflow or divide by zero.
inline Extended Clamped(Extended num, Extended den) {
  if (num <= 0) return 0;
  if (num >= den) return 1;
  return num / den;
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
template <bool kChecked>
inline TPoint3 At(const TSegment3& S, const TPoint3& d, Extended t) {
  if (t == 0) return S.A;
  if (t == 1) return S.B;
  return {Ck<kChecked>(d.X * t + S.A.X), Ck<kChecked>(d.Y * t + S.A.Y),
          Ck<kChecked>(d.Z * t + S.A.Z)};
}

template <bool kChecked>
inline TSegmentDistance Closest(const TSegment3& S1, const TSegment3& S2) {
  const TPoint3 d1 = From<kChecked>(S1.A, S1.B);
  const TPoint3 d2 = From<kChecked>(S2.A, S2.B);
  const TPoint3 w = From<kChecked>(S1.A, S2.A);  // A2 - A1
  const Extended a = DotOf<kChecked>(d1, d1);
  const Extended e = DotOf<kChecked>(d2, d2);
  // g: A2's place along d2 from A1's foot, negated; s = (t*b - g) / e.
  const Extended g = DotOf<kChecked>(d2, w);

  Extended t = 0;
  Extended s = 0;
  if (a == 0) {
    // A point: its foot on S2 (or S2's start, itself a point).
    if (e != 0) s = Clamped(-g, e);
  } else if (e == 0) {
    t = Clamped(DotOf<kChecked>(d1, w), a);
  } else {
    // The lines' closest point on the first: t = ((w x d2) . n) / (n . n)
    // with n = d1 x d2, both sides times a power of two (m = n normalized)
    // so that neither goes beyond the range of d1 and d2's own squares;
    // parallel lines keep t = 0, the smallest t of the closest pairs once s
    // is clamped and t solved again below.
    const TPoint3 n = Minors<kChecked>(d1, d2);
    TPoint3 m = n;
    if constexpr (kChecked) m = Normalized(n);
    const Extended nn = DotOf<kChecked>(n, m);
    if (nn != 0) t = Clamped(DotOf<kChecked>(Minors<kChecked>(w, d2), m), nn);
    const Extended b = DotOf<kChecked>(d1, d2);
    const Extended sNum = Ck<kChecked>(t * b - g);
    if (sNum < 0) {
      t = Clamped(DotOf<kChecked>(d1, w), a);  // A2's foot on S1
    } else if (sNum > e) {
      s = 1;
      t = Clamped(DotOf<kChecked>(d1, From<kChecked>(S1.A, S2.B)), a);  // B2's foot on S1
    } else {
      s = sNum / e;
    }
  }

  // Formed once, in place: a record cleared first would store each of its
  // eleven values twice, and 80-bit stores are slow.
  const TPoint3 P = At<kChecked>(S1, d1, t);
  const TPoint3 Q = At<kChecked>(S2, d2, s);
  const TPoint3 v = From<kChecked>(Q, P);
  return {std::sqrt(DotOf<kChecked>(v, v)), P, Q, t, s};
}

// The clamped parameter of the point on S nearest to P.
Extended ParameterOf(const TPoint3& P, const TSegment3& S) {
  const TPoint3 d = Direction(S);
  const Extended a = Dot(d, d);
  if (a == 0) return 0;
  return Clamped(Dot(d, Direction(TSegment3{S.A, P})), a);
}

// Apart from the range test, whose SSE loads of the coordinates the x87
// arithmetic would otherwise take through the stack: here they are read
// from where they lie.
[[gnu::noinline]] TSegmentDistance ClosestUnchecked(const TSegment3& S1, const TSegment3& S2) {
  return Closest<false>(S1, S2);
}

}  // namespace

TSegmentDistance SegmentDistance(const TSegment3& S1, const TSegment3& S2) {
  if (InUncheckedRange(S1, S2)) return ClosestUnchecked(S1, S2);
  return Closest<true>(S1, S2);
}

TSegmentDistance AnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                const TIntersection& answer) {
  if (answer.Kind == TIntersectionKind::Empty) return SegmentDistance(S1, S2);
  TSegmentDistance r;
  r.P = answer.P;
  r.Q = answer.P;
  r.T = ParameterOf(answer.P, S1);
  r.S = ParameterOf(answer.P, S2);
  return r;
}
