// Points, vectors and segments in 3D, and the primitives the kernel is built on.
//
// Every sum, difference and product is one rounded extended operation in the
// order written here; the exact zero tests of the relation tests and the
// crossing point depend on these results to the last bit. Each primitive
// raises EOverflow before it returns a non-finite value.
#pragma once

#include <cmath>

#include "numbers/extended.h"
#include "numbers/faults.h"

// A point, or a vector: a direction or a difference of points.
struct TPoint3 {
  Extended X = 0;
  Extended Y = 0;
  Extended Z = 0;
};

// A directed segment from A to B; A == B is a valid, zero-length segment.
struct TSegment3 {
  TPoint3 A;
  TPoint3 B;
};

// R becomes S.B - S.A; R may be S.A or S.B.
inline void Direction(const TSegment3& S, TPoint3& R) {
  const Extended x = Checked(S.B.X - S.A.X);
  const Extended y = Checked(S.B.Y - S.A.Y);
  const Extended z = Checked(S.B.Z - S.A.Z);
  R = {x, y, z};
}

inline TPoint3 Direction(const TSegment3& S) {
  TPoint3 r;
  Direction(S, r);
  return r;
}

// (U.X*V.X + U.Y*V.Y) + U.Z*V.Z.
inline Extended Dot(const TPoint3& U, const TPoint3& V) {
  return Checked((U.X * V.X + U.Y * V.Y) + U.Z * V.Z);
}

// sqrt(|Dot(V, V)|), correctly rounded; a square that underflows gives 0.
inline Extended VecLength(const TPoint3& V) { return std::sqrt(std::fabs(Dot(V, V))); }

// a*d - b*c: the determinant of the rows (a, b) and (c, d).
inline Extended Det2(Extended a, Extended b, Extended c, Extended d) {
  return Checked(a * d - b * c);
}

// The determinant of the rows U, V, W, expanded along U:
// (U.X*m1 - U.Y*m2) + U.Z*m3 with the minors m1, m2, m3 of V and W.
inline Extended Det3(const TPoint3& U, const TPoint3& V, const TPoint3& W) {
  const Extended e1 = Det2(V.Y, V.Z, W.Y, W.Z) * U.X;
  const Extended e2 = e1 - Det2(V.X, V.Z, W.X, W.Z) * U.Y;
  return Checked(Det2(V.X, V.Y, W.X, W.Y) * U.Z + e2);
}

inline void SwapEnds(TSegment3& S) {
  const TPoint3 t = S.A;
  S.A = S.B;
  S.B = t;
}

inline void SwapSegments(TSegment3& S1, TSegment3& S2) {
  const TSegment3 t = S1;
  S1 = S2;
  S2 = t;
}

inline void SwapVectors(TPoint3& U, TPoint3& V) {
  const TPoint3 t = U;
  U = V;
  V = t;
}

// A sign change only: a zero becomes a zero of the other sign.
inline void Negate(TPoint3& V) {
  V.X = -V.X;
  V.Y = -V.Y;
  V.Z = -V.Z;
}
