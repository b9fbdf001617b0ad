// The distance of two segments step by step, the one readable statement of
// the method (kernel/segment_distance.h): SegmentDistance's checked pass,
// and with the fault raised the reference SegmentDistanceStepByStep
// (kernel/reference/) that the unchecked pass is checked against. Private to
// the kernel's folder, as kernel/one_pass.h.
#pragma once

#include <algorithm>
#include <cmath>

#include "kernel/geometry.h"
#include "kernel/one_pass.h"
#include "kernel/segment_distance.h"

// In each file that includes it a copy of its own, compiled with that
// file's options.
namespace {

namespace segment_distance_detail {

// The components of U x V, the second with its sign reversed, as
// AreParallel forms them (Det2).
template <bool kChecked>
inline TPoint3 Minors(const TPoint3& U, const TPoint3& V, bool& fault) {
  return {Ck<kChecked>(U.Y * V.Z - U.Z * V.Y, fault), Ck<kChecked>(U.X * V.Z - U.Z * V.X, fault),
          Ck<kChecked>(U.X * V.Y - U.Y * V.X, fault)};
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
inline TPoint3 Normalized(const TPoint3& V) {
  const Extended m = std::max({std::fabs(V.X), std::fabs(V.Y), std::fabs(V.Z)});
  const Extended f = std::ldexp(Extended{1}, -std::max(std::ilogb(m), -16382));
  return {V.X * f, V.Y * f, V.Z * f};
}

// A + t*d, with the ends themselves at t = 0 and t = 1.
template <bool kChecked>
inline TPoint3 At(const TSegment3& S, const TPoint3& d, Extended t, bool& fault) {
  if (t == 0) return S.A;
  if (t == 1) return S.B;
  return {Ck<kChecked>(d.X * t + S.A.X, fault), Ck<kChecked>(d.Y * t + S.A.Y, fault),
          Ck<kChecked>(d.Z * t + S.A.Z, fault)};
}

}  // namespace segment_distance_detail

// The closest pair by the clamped-parameter method. With kChecked each
// value is tested for finiteness (a fault noted in fault, the record then
// of no use) and n is normalized; otherwise, for the unchecked range only,
// n serves as formed, which there gives the same bits (segment_distance.cpp
// says why).
template <bool kChecked>
inline TSegmentDistance SegmentDistanceSteps(const TSegment3& S1, const TSegment3& S2,
                                             bool& fault) {
  using namespace segment_distance_detail;
  const TPoint3 d1 = From<kChecked>(S1.A, S1.B, fault);
  const TPoint3 d2 = From<kChecked>(S2.A, S2.B, fault);
  const TPoint3 w = From<kChecked>(S1.A, S2.A, fault);  // A2 - A1
  const Extended a = DotOf<kChecked>(d1, d1, fault);
  const Extended e = DotOf<kChecked>(d2, d2, fault);
  // g: A2's place along d2 from A1's foot, negated; s = (t*b - g) / e.
  const Extended g = DotOf<kChecked>(d2, w, fault);

  Extended t = 0;
  Extended s = 0;
  if (a == 0) {
    // A point: its foot on S2 (or S2's start, itself a point).
    if (e != 0) s = Clamped(-g, e);
  } else if (e == 0) {
    t = Clamped(DotOf<kChecked>(d1, w, fault), a);
  } else {
    // The lines' closest point on the first: t = ((w x d2) . n) / (n . n)
    // with n = d1 x d2, both sides times a power of two (m = n normalized)
    // so that neither goes beyond the range of d1 and d2's own squares;
    // parallel lines keep t = 0, the smallest t of the closest pairs once s
    // is clamped and t solved again below.
    const TPoint3 n = Minors<kChecked>(d1, d2, fault);
    TPoint3 m = n;
    if constexpr (kChecked) m = Normalized(n);
    const Extended nn = DotOf<kChecked>(n, m, fault);
    if (nn != 0) t = Clamped(DotOf<kChecked>(Minors<kChecked>(w, d2, fault), m, fault), nn);
    const Extended b = DotOf<kChecked>(d1, d2, fault);
    const Extended sNum = Ck<kChecked>(t * b - g, fault);
    if (sNum < 0) {
      t = Clamped(DotOf<kChecked>(d1, w, fault), a);  // A2's foot on S1
    } else if (sNum > e) {
      s = 1;
      // B2's foot on S1.
      t = Clamped(DotOf<kChecked>(d1, From<kChecked>(S1.A, S2.B, fault), fault), a);
    } else {
      s = sNum / e;
    }
  }

  // Formed once, in place: a record cleared first would store each of its
  // eleven values twice, and 80-bit stores are slow.
  const TPoint3 P = At<kChecked>(S1, d1, t, fault);
  const TPoint3 Q = At<kChecked>(S2, d2, s, fault);
  return {LengthOf<kChecked>(From<kChecked>(Q, P, fault), fault), P, Q, t, s};
}

}  // namespace
