// The distance in two passes. The checked one (ClosestChecked) runs the
// steps (SegmentDistanceSteps, kernel/segment_distance_steps.h, the
// reference's own formulation), each value tested for finiteness, the
// normal n normalized. The unchecked one runs where InUncheckedRange holds,
// in which nothing can fault and n needs no normalizing: the normalizing
// multiplies by a power of two and within that range changes no bit of the
// quotient it serves, since there the components of n are 0 or at least
// 2^-2126 and at most 2^2004, so every scaled product and sum is the
// unscaled one times that power, exactly. So both passes give the same
// record.
//
// The unchecked pass (ClosestUnchecked) is scheduled by hand because the
// steps, compiled as written, keep their 80-bit values in memory (some four
// times this pass's 80-bit loads and stores), each load or store costing
// several operations, where the x87 stack holds eight values. It forms every value with the same
// operations on the same operands, in an order of its own and some of them more than once. So the
// coordinates are loaded once and split into two doubles each (TSplit),
// which give them back exactly for every difference formed again; the
// minors of n and of k = w x d2 are formed two axes at a time, the X and Y
// terms of the dot products with the third; and the record is written in
// place, ends copied as bytes. It takes the common ways: with a zero-length
// segment it hands over to the steps (ClosestAnyOther).
#include "kernel/segment_distance.h"

#include <cstring>

#include "kernel/one_pass.h"
#include "kernel/segment_distance_steps.h"
#include "kernel/unchecked_range.h"

namespace {

using segment_distance_detail::Clamped;

// The clamped parameter of the point on S nearest to P: Direction and Dot
// as geometry.h forms them, checked.
Extended ParameterOf(const TPoint3& P, const TSegment3& S, bool& fault) {
  const TPoint3 d = From<true>(S.A, S.B, fault);
  const Extended a = DotOf<true>(d, d, fault);
  if (a == 0) return 0;
  return Clamped(DotOf<true>(d, From<true>(S.A, P, fault), fault), a);
}

// Out of line, so that the dispatch keeps nothing of it; a fault ends it
// with Overflow and a record of nothing computed.
[[gnu::noinline]] TSegmentDistance ClosestChecked(const TSegment3& S1, const TSegment3& S2,
                                                  TFault& fault) {
  bool faulted = false;
  TSegmentDistance r = SegmentDistanceSteps<true>(S1, S2, faulted);
  if (faulted) {
    fault = TFault::Overflow;
    r = TSegmentDistance();
  }
  return r;
}

[[gnu::noinline]] TSegmentDistance ClosestAnyOther(const TSegment3& S1, const TSegment3& S2) {
  bool none = false;
  return SegmentDistanceSteps<false>(S1, S2, none);
}

// x put away in memory and taken back, where the stack is full: the one
// store and load that the compiler would otherwise spend on another value.
inline void PutAway(Extended x, Extended& slot) { asm("fstpt %0" : "=m"(slot) : "t"(x) : "st"); }
inline Extended TakeBack(const Extended& slot) {
  Extended x;
  asm("fldt %1" : "=t"(x) : "m"(slot));
  return x;
}

inline Extended Root(Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

// x stored where it belongs, and kept: written through memory, so that the
// compiler keeps no copy of the record's fields on the stack.
inline void StoreKept(Extended x, Extended& to) {
  asm("fld %%st(0)\n\tfstpt %0" : "=m"(to) : "t"(x));
}
inline void Store(Extended x, Extended& to) { asm("fstpt %0" : "=m"(to) : "t"(x) : "st"); }

// An end copied as bytes, by integer moves; and so a constant.
inline void CopyPoint(const TPoint3& from, TPoint3& to) { std::memcpy(&to, &from, sizeof to); }
inline void CopyBits(const Extended& from, Extended& to) { std::memcpy(&to, &from, sizeof to); }
constexpr Extended kZero = 0;
constexpr Extended kOne = 1;

// A coordinate as two doubles: Hi, the coordinate rounded to a double, and
// Lo = Hi - x, exact (Sterbenz: Hi is within a factor of 2 of x) and a
// double: x has 64 bits and Hi 53, so Lo has at most 12, and within the
// unchecked range it is a multiple of 2^-1063, which a double (subnormal,
// near 2^-1000) holds. Hi - Lo gives x back exactly, a zero with its sign.
// The pass reads its coordinates again and again: two double loads and a
// subtraction cost a fraction of an 80-bit load.
struct TSplit {
  double Hi;
  double Lo;
  operator Extended() const { return static_cast<Extended>(Hi) - static_cast<Extended>(Lo); }
};

struct TSplitPoint {
  TSplit X;
  TSplit Y;
  TSplit Z;
};

// The same layout as TSegment3: a coordinate in 16 bytes.
struct TSplitSegment {
  TSplitPoint A;
  TSplitPoint B;
};

// Each coordinate loaded once, Hi stored rounded with the value kept, and
// Lo formed from the stored Hi: the x87 rounds, subtracts and stores, a
// subnormal Lo exactly, whatever the SSE unit's mode. Y and Z first, the
// order in which the pass first needs them.
inline void Split(const TSegment3& S1, const TSegment3& S2, TSplitSegment& V1, TSplitSegment& V2) {
  static_assert(sizeof(TSegment3) == 96 && sizeof(TSplitSegment) == 96);
  // Offsets: A.X 0, A.Y 16, A.Z 32, B.X 48, B.Y 64, B.Z 80.
  asm volatile(
      "fldt 16(%2)\n\tfstl 16(%0)\n\tfsubrl 16(%0)\n\tfstpl 24(%0)\n\t"
      "fldt 16(%3)\n\tfstl 16(%1)\n\tfsubrl 16(%1)\n\tfstpl 24(%1)\n\t"
      "fldt 64(%2)\n\tfstl 64(%0)\n\tfsubrl 64(%0)\n\tfstpl 72(%0)\n\t"
      "fldt 64(%3)\n\tfstl 64(%1)\n\tfsubrl 64(%1)\n\tfstpl 72(%1)\n\t"
      "fldt 32(%2)\n\tfstl 32(%0)\n\tfsubrl 32(%0)\n\tfstpl 40(%0)\n\t"
      "fldt 32(%3)\n\tfstl 32(%1)\n\tfsubrl 32(%1)\n\tfstpl 40(%1)\n\t"
      "fldt 80(%2)\n\tfstl 80(%0)\n\tfsubrl 80(%0)\n\tfstpl 88(%0)\n\t"
      "fldt 80(%3)\n\tfstl 80(%1)\n\tfsubrl 80(%1)\n\tfstpl 88(%1)\n\t"
      "fldt 0(%2)\n\tfstl 0(%0)\n\tfsubrl 0(%0)\n\tfstpl 8(%0)\n\t"
      "fldt 48(%2)\n\tfstl 48(%0)\n\tfsubrl 48(%0)\n\tfstpl 56(%0)\n\t"
      "fldt 0(%3)\n\tfstl 0(%1)\n\tfsubrl 0(%1)\n\tfstpl 8(%1)\n\t"
      "fldt 48(%3)\n\tfstl 48(%1)\n\tfsubrl 48(%1)\n\tfstpl 56(%1)"
      :
      : "r"(&V1), "r"(&V2), "r"(&S1), "r"(&S2)
      : "memory", "st");
}

// One axis of the record: the point on each segment, formed from the ends
// read again, or the end itself; the square of their difference added in.
[[gnu::always_inline]] inline Extended AxisOf(const TSplit& a1, const TSplit& b1, Extended t,
                                              bool pEnd, const TSplit& p0, Extended& pOut,
                                              const TSplit& a2, const TSplit& b2, Extended s,
                                              bool qEnd, const TSplit& q0, Extended& qOut) {
  ReadAgain();
  Extended p;
  if (pEnd) {
    p = p0;
  } else {
    const Extended a = a1;
    p = (b1 - a) * t + a;
    StoreKept(p, pOut);
  }
  Extended q;
  if (qEnd) {
    q = q0;
  } else {
    const Extended a = a2;
    q = (b2 - a) * s + a;
    StoreKept(q, qOut);
  }
  const Extended v = p - q;
  return v * v;
}

// The record from t and s: P = A1 + t*d1 and Q = A2 + s*d2, or the ends
// themselves at 0 and 1, and the distance from their difference.
// The values are read from the split ends V1, V2; the ends the record
// copies, from S1, S2.
[[gnu::always_inline]] inline void Finish(const TSegment3& S1, const TSegment3& S2,
                                          const TSplitSegment& V1, const TSplitSegment& V2,
                                          Extended t, Extended s, TSegmentDistance& out) {
  const bool pEnd = t == 0 || t == 1;
  const bool qEnd = s == 0 || s == 1;
  const TSplitPoint& P0 = t == 0 ? V1.A : V1.B;
  const TSplitPoint& Q0 = s == 0 ? V2.A : V2.B;
  Extended sum =
      AxisOf(V1.A.X, V1.B.X, t, pEnd, P0.X, out.P.X, V2.A.X, V2.B.X, s, qEnd, Q0.X, out.Q.X);
  FormHere(sum);
  sum =
      sum + AxisOf(V1.A.Y, V1.B.Y, t, pEnd, P0.Y, out.P.Y, V2.A.Y, V2.B.Y, s, qEnd, Q0.Y, out.Q.Y);
  FormHere(sum);
  sum =
      sum + AxisOf(V1.A.Z, V1.B.Z, t, pEnd, P0.Z, out.P.Z, V2.A.Z, V2.B.Z, s, qEnd, Q0.Z, out.Q.Z);
  // The root's latency passes while the parameters are stored.
  const Extended distance = Root(sum);
  // A t of 0 or 1 is +0 or 1 (t is never -0), copied; s may be -0.
  if (pEnd) {
    CopyPoint(t == 0 ? S1.A : S1.B, out.P);
    CopyBits(t == 0 ? kZero : kOne, out.T);
  } else {
    Store(t, out.T);
  }
  Store(s, out.S);
  if (qEnd) CopyPoint(s == 0 ? S2.A : S2.B, out.Q);
  Store(distance, out.Distance);
}

// The record for s clamped to the end U of S2 (s = sBits): t = (d1 . u) /
// (d1 . d1) clamped, u = U - A1, and P = A1 + t*d1 from the d1 still on
// the stack, Q = U.
[[gnu::always_inline]] inline void FootOnFirst(const TSegment3& Ends1, const TSplitSegment& S1,
                                               const TPoint3& EndU, const TSplitPoint& U,
                                               const Extended& sBits, TSegmentDistance& out) {
  ReadAgain();
  Extended h;
  Extended a;
  Extended dx;
  {
    const Extended a1 = S1.A.X;
    dx = S1.B.X - a1;
    const Extended u = U.X - a1;
    h = dx * u;
    a = dx * dx;
    FormHere(h);
    FormHere(a);
  }
  ReadAgain();
  Extended dy;
  {
    const Extended a1 = S1.A.Y;
    dy = S1.B.Y - a1;
    const Extended u = U.Y - a1;
    h = h + dy * u;
    a = a + dy * dy;
    FormHere(h);
    FormHere(a);
  }
  ReadAgain();
  Extended dz;
  {
    const Extended a1 = S1.A.Z;
    dz = S1.B.Z - a1;
    const Extended u = U.Z - a1;
    h = h + dz * u;
    a = a + dz * dz;
    FormHere(h);
    FormHere(a);
  }
  CopyBits(sBits, out.S);
  CopyPoint(EndU, out.Q);
  Extended sum;
  if (h <= 0 || h >= a) {
    const TSplitPoint& P0 = h <= 0 ? S1.A : S1.B;
    CopyBits(h <= 0 ? kZero : kOne, out.T);
    CopyPoint(h <= 0 ? Ends1.A : Ends1.B, out.P);
    ReadAgain();
    const Extended vx = P0.X - U.X;
    const Extended vy = P0.Y - U.Y;
    const Extended vz = P0.Z - U.Z;
    sum = (vx * vx + vy * vy) + vz * vz;
  } else {
    const Extended t = h / a;
    if (t == 1) {  // a quotient rounded up to 1 is the end itself
      CopyBits(kOne, out.T);
      CopyPoint(Ends1.B, out.P);
      ReadAgain();
      const Extended vx = S1.B.X - U.X;
      const Extended vy = S1.B.Y - U.Y;
      const Extended vz = S1.B.Z - U.Z;
      sum = (vx * vx + vy * vy) + vz * vz;
    } else {
      StoreKept(t, out.T);
      ReadAgain();
      Extended px = dx * t + S1.A.X;
      StoreKept(px, out.P.X);
      Extended vx = px - U.X;
      sum = vx * vx;
      FormHere(sum);
      ReadAgain();
      Extended py = dy * t + S1.A.Y;
      StoreKept(py, out.P.Y);
      Extended vy = py - U.Y;
      sum = sum + vy * vy;
      FormHere(sum);
      ReadAgain();
      Extended pz = dz * t + S1.A.Z;
      StoreKept(pz, out.P.Z);
      Extended vz = pz - U.Z;
      sum = sum + vz * vz;
    }
  }
  Store(Root(sum), out.Distance);
}

[[gnu::noinline]] TSegmentDistance ClosestUnchecked(const TSegment3& Ends1,
                                                    const TSegment3& Ends2) {
  TSegmentDistance out;
  TSplitSegment S1;
  TSplitSegment S2;
  Split(Ends1, Ends2, S1, S2);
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
      INTERSECT3D_AXIS_DIFFERENCES(b, q, wy, S1, S2, Y)
      INTERSECT3D_AXIS_DIFFERENCES(c, r, wz, S1, S2, Z)
      Extended n1 = b * r - c * q;
      FormHere(n1);
      Extended k1 = wy * r - wz * q;
      FormHere(k1);
      K = k1 * n1;
      FormHere(K);
      N = n1 * n1;
      FormHere(N);
    }
    // With five values kept, d1.X and d2.X first, and w.X only once n2
    // has freed their place.
    ReadAgain();
    const Extended a = S1.B.X - S1.A.X;
    const Extended p = S2.B.X - S2.A.X;
    Extended n2 = a * r - c * p;
    FormHere(n2);
    ReadAgain();
    const Extended wx = S2.A.X - S1.A.X;
    Extended k2 = wx * r - wz * p;
    FormHere(k2);
    K = K + k2 * n2;
    FormHere(K);
    N = N + n2 * n2;
    FormHere(N);
  }
  // The third minors with the X and Y terms of b = d1 . d2, g = d2 . w and
  // e = d2 . d2; K and N wait in memory meanwhile.
  Extended B;
  Extended G;
  Extended E;
  Extended kSlot;
  Extended nSlot;
  PutAway(K, kSlot);
  PutAway(N, nSlot);
  ReadAgain();
  {
    Extended T3;
    Extended N3;
    {
      Extended a;
      Extended p;
      Extended wx;
      INTERSECT3D_AXIS_DIFFERENCES(a, p, wx, S1, S2, X)
      Extended b;
      Extended q;
      Extended wy;
      INTERSECT3D_AXIS_DIFFERENCES(b, q, wy, S1, S2, Y)
      B = a * p + b * q;
      FormHere(B);
      Extended n3 = a * q - b * p;
      FormHere(n3);
      G = p * wx + q * wy;
      FormHere(G);
      Extended k3 = wx * q - wy * p;
      FormHere(k3);
      E = p * p + q * q;
      FormHere(E);
      T3 = k3 * n3;
      FormHere(T3);
      N3 = n3 * n3;
      FormHere(N3);
    }
    K = TakeBack(kSlot) + T3;
    FormHere(K);
    N = TakeBack(nSlot) + N3;
    FormHere(N);
  }
  // Beside five values, each difference formed as it is needed.
  ReadAgain();
  {
    Extended d2 = S2.B.Z - S2.A.Z;
    FormHere(d2);
    ReadAgain();
    B = B + (S1.B.Z - S1.A.Z) * d2;
    FormHere(B);
    E = E + d2 * d2;
    FormHere(E);
    ReadAgain();
    G = G + d2 * (S2.A.Z - S1.A.Z);
    FormHere(G);
  }
  Extended t = 0;
  if (N != 0) {
    t = Clamped(K, N);
  } else if (E == 0 || (SameValue(Ends1.A.X, Ends1.B.X) && SameValue(Ends1.A.Y, Ends1.B.Y) &&
                        SameValue(Ends1.A.Z, Ends1.B.Z))) {
    out = ClosestAnyOther(Ends1, Ends2);
    return out;
  }
  const Extended sNum = t * B - G;
  // The end that s is clamped to, picked by selects on below within the one
  // branch on whether s is clamped.
  const bool below = sNum < 0;
  if (below || sNum > E) {
    FootOnFirst(Ends1, S1, below ? Ends2.A : Ends2.B, below ? S2.A : S2.B, below ? kZero : kOne,
                out);
  } else {
    Finish(Ends1, Ends2, S1, S2, t, sNum / E, out);
  }
  return out;
}

}  // namespace

TSegmentDistance TrySegmentDistance(const TSegment3& S1, const TSegment3& S2, TFault& fault) {
  fault = TFault::None;
  if (InUncheckedRange(S1, S2)) return ClosestUnchecked(S1, S2);
  return ClosestChecked(S1, S2, fault);
}

TSegmentDistance SegmentDistance(const TSegment3& S1, const TSegment3& S2) {
  if (InUncheckedRange(S1, S2)) return ClosestUnchecked(S1, S2);
  TFault fault = TFault::None;
  TSegmentDistance r = ClosestChecked(S1, S2, fault);
  if (fault != TFault::None) RaiseFault(fault);
  return r;
}

TSegmentDistance TryAnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                   const TIntersection& answer, TFault& fault) {
  if (answer.Kind == TIntersectionKind::Empty) return TrySegmentDistance(S1, S2, fault);
  fault = TFault::None;
  TSegmentDistance r;
  bool faulted = false;
  r.T = ParameterOf(answer.P, S1, faulted);
  // The second is formed only where the first did not fault, as an
  // exception would leave it.
  if (!faulted) r.S = ParameterOf(answer.P, S2, faulted);
  if (faulted) {
    fault = TFault::Overflow;
    r.T = 0;
    r.S = 0;
    return r;
  }
  r.P = answer.P;
  r.Q = answer.P;
  return r;
}

TSegmentDistance AnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                const TIntersection& answer) {
  TFault fault = TFault::None;
  TSegmentDistance r = TryAnswerDistance(S1, S2, answer, fault);
  if (fault != TFault::None) RaiseFault(fault);
  return r;
}
