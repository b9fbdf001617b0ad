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

[[gnu::noinline]] TSegmentDistance ClosestAnyOther(const TSegment3& S1, const TSegment3& S2) {
  return Closest<false>(S1, S2);
}

inline void ReadAgain() { asm volatile("" ::: "memory"); }
inline void FormHere(Extended& x) { asm volatile("" : "+t"(x)); }

inline Extended Root(Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

// Clamped for the unchecked pass, with its own zero.
inline Extended ClampedHere(Extended num, Extended den) {
  if (num <= 0) return 0;
  if (num >= den) return 1;
  return num / den;
}

// The record from t and s: P = A1 + t*d1 and Q = A2 + s*d2 formed axis by
// axis from the ends, read again, and the distance from their differences.
[[gnu::always_inline]] inline void Finish(const TSegment3& S1, const TSegment3& S2, Extended t,
                                          Extended s, TSegmentDistance& out) {
  const bool pEnd = t == 0 || t == 1;
  const bool qEnd = s == 0 || s == 1;
  const TPoint3& P0 = t == 0 ? S1.A : S1.B;
  const TPoint3& Q0 = s == 0 ? S2.A : S2.B;
  ReadAgain();
  Extended sum;
  {
    Extended px;
    if (pEnd) {
      px = P0.X;
    } else {
      const Extended a1 = S1.A.X;
      px = (S1.B.X - a1) * t + a1;
      FormHere(px);
      out.P.X = px;
    }
    Extended qx;
    if (qEnd) {
      qx = Q0.X;
    } else {
      const Extended a2 = S2.A.X;
      qx = (S2.B.X - a2) * s + a2;
      FormHere(qx);
      out.Q.X = qx;
    }
    const Extended v = px - qx;
    sum = v * v;
    FormHere(sum);
  }
  ReadAgain();
  {
    Extended py;
    if (pEnd) {
      py = P0.Y;
    } else {
      const Extended a1 = S1.A.Y;
      py = (S1.B.Y - a1) * t + a1;
      FormHere(py);
      out.P.Y = py;
    }
    Extended qy;
    if (qEnd) {
      qy = Q0.Y;
    } else {
      const Extended a2 = S2.A.Y;
      qy = (S2.B.Y - a2) * s + a2;
      FormHere(qy);
      out.Q.Y = qy;
    }
    const Extended v = py - qy;
    sum = sum + v * v;
    FormHere(sum);
  }
  ReadAgain();
  {
    Extended pz;
    if (pEnd) {
      pz = P0.Z;
    } else {
      const Extended a1 = S1.A.Z;
      pz = (S1.B.Z - a1) * t + a1;
      FormHere(pz);
      out.P.Z = pz;
    }
    Extended qz;
    if (qEnd) {
      qz = Q0.Z;
    } else {
      const Extended a2 = S2.A.Z;
      qz = (S2.B.Z - a2) * s + a2;
      FormHere(qz);
      out.Q.Z = qz;
    }
    const Extended v = pz - qz;
    sum = sum + v * v;
    FormHere(sum);
  }
  out.Distance = Root(sum);
  out.T = t;
  out.S = s;
  if (pEnd) out.P = P0;
  if (qEnd) out.Q = Q0;
}

// t = (d1 . u) / (d1 . d1) clamped, u = U - A1 (U = A2 or B2).
[[gnu::always_inline]] inline Extended FootOnFirst(const TSegment3& S1, const TPoint3& U) {
  ReadAgain();
  Extended h;
  Extended a;
  {
    const Extended a1 = S1.A.X;
    const Extended d = S1.B.X - a1;
    const Extended u = U.X - a1;
    h = d * u;
    a = d * d;
    FormHere(h);
    FormHere(a);
  }
  ReadAgain();
  {
    const Extended a1 = S1.A.Y;
    const Extended d = S1.B.Y - a1;
    const Extended u = U.Y - a1;
    h = h + d * u;
    a = a + d * d;
    FormHere(h);
    FormHere(a);
  }
  ReadAgain();
  {
    const Extended a1 = S1.A.Z;
    const Extended d = S1.B.Z - a1;
    const Extended u = U.Z - a1;
    h = h + d * u;
    a = a + d * d;
    FormHere(h);
    FormHere(a);
  }
  return ClampedHere(h, a);
}

[[gnu::noinline]] TSegmentDistance ClosestUnchecked(const TSegment3& S1, const TSegment3& S2) {
  // (k1*n1 + k2*n2) + k3*n3 and (n1*n1 + n2*n2) + n3*n3, k = w x d2 and
  // n = d1 x d2 as Minors forms them, d1 = (a, b, c), d2 = (p, q, r).
  Extended K;
  Extended N;
  {
    Extended c;
    Extended r;
    Extended wz;
    {
      Extended b;
      Extended q;
      Extended wy;
      {
        const Extended a1 = S1.A.Y;
        const Extended a2 = S2.A.Y;
        b = S1.B.Y - a1;
        q = S2.B.Y - a2;
        wy = a2 - a1;
      }
      {
        const Extended a1 = S1.A.Z;
        const Extended a2 = S2.A.Z;
        c = S1.B.Z - a1;
        r = S2.B.Z - a2;
        wz = a2 - a1;
      }
      Extended n1 = b * r - c * q;
      FormHere(n1);
      Extended k1 = wy * r - wz * q;
      FormHere(k1);
      K = k1 * n1;
      FormHere(K);
      N = n1 * n1;
      FormHere(N);
    }
    ReadAgain();
    Extended a;
    Extended p;
    Extended wx;
    {
      const Extended a1 = S1.A.X;
      const Extended a2 = S2.A.X;
      a = S1.B.X - a1;
      p = S2.B.X - a2;
      wx = a2 - a1;
    }
    Extended n2 = a * r - c * p;
    FormHere(n2);
    Extended k2 = wx * r - wz * p;
    FormHere(k2);
    K = K + k2 * n2;
    FormHere(K);
    N = N + n2 * n2;
    FormHere(N);
  }
  ReadAgain();
  {
    Extended a;
    Extended p;
    Extended wx;
    {
      const Extended a1 = S1.A.X;
      const Extended a2 = S2.A.X;
      a = S1.B.X - a1;
      p = S2.B.X - a2;
      wx = a2 - a1;
    }
    Extended b;
    Extended q;
    Extended wy;
    {
      const Extended a1 = S1.A.Y;
      const Extended a2 = S2.A.Y;
      b = S1.B.Y - a1;
      q = S2.B.Y - a2;
      wy = a2 - a1;
    }
    Extended n3 = a * q - b * p;
    FormHere(n3);
    Extended k3 = wx * q - wy * p;
    FormHere(k3);
    K = K + k3 * n3;
    FormHere(K);
    N = N + n3 * n3;
    FormHere(N);
  }
  // b = d1 . d2, g = d2 . w, e = d2 . d2.
  Extended B;
  Extended G;
  Extended E;
  ReadAgain();
  {
    const Extended a1 = S1.A.X;
    const Extended a2 = S2.A.X;
    const Extended d1 = S1.B.X - a1;
    const Extended d2 = S2.B.X - a2;
    const Extended w = a2 - a1;
    B = d1 * d2;
    G = d2 * w;
    E = d2 * d2;
    FormHere(B);
    FormHere(G);
    FormHere(E);
  }
  ReadAgain();
  {
    const Extended a1 = S1.A.Y;
    const Extended a2 = S2.A.Y;
    const Extended d1 = S1.B.Y - a1;
    const Extended d2 = S2.B.Y - a2;
    const Extended w = a2 - a1;
    B = B + d1 * d2;
    G = G + d2 * w;
    E = E + d2 * d2;
    FormHere(B);
    FormHere(G);
    FormHere(E);
  }
  ReadAgain();
  {
    const Extended a1 = S1.A.Z;
    const Extended a2 = S2.A.Z;
    const Extended d1 = S1.B.Z - a1;
    const Extended d2 = S2.B.Z - a2;
    const Extended w = a2 - a1;
    B = B + d1 * d2;
    G = G + d2 * w;
    E = E + d2 * d2;
    FormHere(B);
    FormHere(G);
    FormHere(E);
  }
  Extended t = 0;
  if (N != 0) {
    t = ClampedHere(K, N);
  } else if (E == 0 || (S1.A.X == S1.B.X && S1.A.Y == S1.B.Y && S1.A.Z == S1.B.Z)) {
    return ClosestAnyOther(S1, S2);
  }
  Extended s = 0;
  const Extended sNum = t * B - G;
  TSegmentDistance out;
  if (sNum < 0) {
    t = FootOnFirst(S1, S2.A);
  } else if (sNum > E) {
    s = 1;
    t = FootOnFirst(S1, S2.B);
  } else {
    s = sNum / E;
  }
  Finish(S1, S2, t, s, out);
  return out;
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
