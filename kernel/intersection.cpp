// The decision of Intersect in one pass: d1, d2 and w are formed once, and
// the minors that several steps of the decision form are shared. Each value
// that is formed is formed with the very operations, in the very order, of
// the step-by-step routines (kernel/reference/: IntersectStepByStep and the
// relations, crossing and overlap it asks, the readable statement of the
// rule), so the bits are the same.
//
// One file and two long functions (Decide, DecideUnchecked) on purpose: the
// passes share the record builders and the overlap's comparisons inline, and
// any call between them, across files or functions, would pass 80-bit values
// through memory, which the x87 stack keeps them out of.
//
// Shared values, and why they are bit for bit the ones the steps form:
// - LocateCrossing's pivot minors Det2(d1.X, d2.X, d1.Y, d2.Y) and
//   Det2(d1.X, d2.X, d1.Z, d2.Z) are AreParallel's third and second
//   components: the same two products (x*y == y*x exactly) subtracted in the
//   same order. (They are formed again from d1 and d2: the same bits, and
//   finite wherever the first forming was.)
// - Solve2x2's D for a pivot p is a11*a22 - a12*a21 with a12 = -d2.X and
//   a22 = -d2.Y (say): (-u) - (-v) where p = u - v. Rounding to nearest is
//   symmetric, so (-u) - (-v) == -(u - v) whenever u != v, and p != 0 there.
// - Solve2x2's numerator of t is (-P) - (-Q) with P, Q the products of one of
//   Det3's minors Q - P: equal to it whenever P != Q, and both are +0 when
//   P == Q (any signs of zero included).
// - The overlap's d1, d2 are the decision's; its w is the decision's unless
//   S2 was reversed.
//
// Every arithmetic fault of the kernel is EOverflow, so only whether a fault
// happens matters, and the checked pass tests every value the steps test,
// up to the first that faults.
//
// The unchecked pass runs when each of the twelve coordinates is 0 or a
// normal number of magnitude in [2^-1000, 2^1000). Then nothing can overflow:
// - every coordinate is a multiple of 2^-1063 (its ulp or 0); differences are
//   at most 2^1001 and, when not 0, at least 2^-1063 (a rounded multiple of
//   2^-1063 stays one);
// - products of two differences are at most 2^2002, minors and dot products
//   at most 3 * 2^2002 < 2^2004, and a minor that is not 0 is at least 2^-2126
//   (products are multiples of 2^-2126 and so are their rounded sums);
// - Det3 is at most 3 * 2^1001 * 2^2004 < 2^3007; lengths are square roots of
//   dot products;
// - t and s are quotients of a minor by a pivot minor that is not 0: at most
//   2^2004 / 2^-2126 = 2^4130, and a crossing point's coordinate at most
//   2^1001 * 2^4130 + 2^1000 < 2^5132;
// all far below the largest finite value, about 2^16384. No value is a 0/0
// either: every division is by a pivot that is not 0. So every test for
// finiteness would pass, and the unchecked pass is the arithmetic alone.
//
// Nothing faulting, the unchecked pass may also form its values in any
// order and form one more than once; it keeps at most eight alive, the x87
// stack, and forms again from the coordinates a value that would not fit,
// since 80-bit loads and stores are slow (each formed value is still the
// same operations on the same operands). Within the range a coordinate is 0
// or normal, the one encoding of its value, so two coordinates are equal
// exactly when their bits are, or both are zeros. Only the common decisions
// go this way: a skew pair, a crossing on the X/Y pivot, parallel and
// collinear pairs; any other is Decide<false>'s.
#include "kernel/intersection.h"

#include <cmath>

#include "kernel/one_pass.h"
#include "kernel/unchecked_range.h"

namespace {

// A record whose points are (0, 0, 0), set value by value: clearing the
// whole record became a string store, slow to start.
TIntersection Record(TIntersectionKind kind, TIntersectionCase how) {
  TIntersection r;
  r.Kind = kind;
  r.Case = how;
  return r;
}

TIntersection Record(TIntersectionKind kind, TIntersectionCase how, const TPoint3& P) {
  TIntersection r = Record(kind, how);
  r.P = P;
  return r;
}

TIntersection CollinearEmpty() {
  return Record(TIntersectionKind::Empty, TIntersectionCase::Collinear);
}

TIntersection CollinearPoint(const TPoint3& P) {
  return Record(TIntersectionKind::Point, TIntersectionCase::Collinear, P);
}

TIntersection CollinearSegment(const TPoint3& P, const TPoint3& Q) {
  if (P.X == Q.X && P.Y == Q.Y && P.Z == Q.Z) return CollinearPoint(P);
  return {TIntersectionKind::Segment, TIntersectionCase::Collinear, P, Q};
}

template <bool kChecked>
TIntersection Overlap(const TSegment3& S1, const TSegment3& S2, const TPoint3& d1,
                      const TPoint3& d2, const TPoint3& w0, bool mayExchangeRoles, bool& fault);

// AreParallelDirections (relations.cpp), each minor tested as it is formed.
template <bool kChecked>
inline bool ParallelOf(const TPoint3& d1, const TPoint3& d2, bool& fault) {
  if (Ck<kChecked>(d1.Y * d2.Z - d1.Z * d2.Y, fault) != 0) return false;
  if (Ck<kChecked>(d1.X * d2.Z - d1.Z * d2.X, fault) != 0) return false;
  return Ck<kChecked>(d1.X * d2.Y - d1.Y * d2.X, fault) == 0;
}

// AreCollinear(S1, S2), its values formed as there.
template <bool kChecked>
bool CollinearOf(const TSegment3& S1, const TSegment3& S2, bool& fault) {
  if (!ParallelOf<kChecked>(From<kChecked>(S1.A, S1.B, fault), From<kChecked>(S2.A, S2.B, fault),
                            fault))
    return false;
  return ParallelOf<kChecked>(From<kChecked>(S1.A, S1.B, fault), From<kChecked>(S1.A, S2.A, fault),
                              fault);
}

// The overlap asked with the roles exchanged, from fresh directions.
template <bool kChecked>
[[gnu::noinline]] TIntersection OverlapExchanged(const TSegment3& S1, const TSegment3& S2,
                                                 bool& fault) {
  if (!CollinearOf<kChecked>(S2, S1, fault)) return CollinearEmpty();
  return Overlap<kChecked>(S2, S1, From<kChecked>(S2.A, S2.B, fault),
                           From<kChecked>(S1.A, S1.B, fault), From<kChecked>(S2.A, S1.A, fault),
                           false, fault);
}

// The overlap's comparisons of the three lengths, from the ordered ends;
// segment(P, Q) gives the record of a common segment.
template <bool kChecked, class SecondLength, class Segment>
[[gnu::always_inline]] inline TIntersection Compare(bool mayExchangeRoles, Extended L1, Extended L3,
                                                    SecondLength secondLength,
                                                    const TPoint3& firstA, const TPoint3& firstB,
                                                    const TPoint3& secondA, const TPoint3& secondB,
                                                    Segment segment, bool& fault) {
  if (mayExchangeRoles && L1 == 0 && secondLength() > 0)
    return OverlapExchanged<kChecked>(TSegment3{firstA, firstB}, TSegment3{secondA, secondB},
                                      fault);
  if (L1 < L3) return CollinearEmpty();
  if (L1 == L3) return CollinearPoint(firstB);
  if (L3 > 0) {
    if (secondLength() < L1 - L3) return segment(secondA, secondB);
    return segment(secondA, firstB);
  }
  if (secondLength() < L1) return segment(secondA, secondB);
  return segment(firstA, firstB);
}

// CollinearIntersection's steps with d1 = Direction(S1), d2 = Direction(S2)
// and w = Direction({S1.A, S2.A}) already formed. The reversal of S2 and
// the exchange of the two are followed by pointers into S1 and S2. A
// reversed d2 serves only for its length, and d2's own length is that
// length to the bit ((-x) * (-x) == x * x), so d2 serves as it is. The
// unchecked pass forms a length when a comparison first needs it; the
// checked pass forms all three, as each may fault.
template <bool kChecked>
TIntersection Overlap(const TSegment3& S1, const TSegment3& S2, const TPoint3& d1,
                      const TPoint3& d2, const TPoint3& w0, bool mayExchangeRoles, bool& fault) {
  // S2 running the same way as S1.
  const bool reversed = DotOf<kChecked>(d1, d2, fault) < 0;
  const TPoint3* a2 = reversed ? &S2.B : &S2.A;
  const TPoint3* b2 = reversed ? &S2.A : &S2.B;
  TPoint3 wReversed;
  if (reversed) wReversed = From<kChecked>(S1.A, *a2, fault);
  const TPoint3& w = reversed ? wReversed : w0;

  // The segment that starts first along the common direction goes first.
  const bool exchanged = DotOf<kChecked>(d1, w, fault) < 0;
  const TPoint3& firstA = exchanged ? *a2 : S1.A;
  const TPoint3& firstB = exchanged ? *b2 : S1.B;
  const TPoint3& secondA = exchanged ? S1.A : *a2;
  const TPoint3& secondB = exchanged ? S1.B : *b2;
  const TPoint3& firstD = exchanged ? d2 : d1;
  const TPoint3& secondD = exchanged ? d1 : d2;

  const Extended L1 = LengthOf<kChecked>(firstD, fault);
  Extended L2 = 0;
  bool haveL2 = false;
  auto secondLength = [&] {
    if (!haveL2) {
      L2 = LengthOf<kChecked>(secondD, fault);
      haveL2 = true;
    }
    return L2;
  };
  if constexpr (kChecked) secondLength();
  const Extended L3 = LengthOf<kChecked>(w, fault);

  return Compare<kChecked>(mayExchangeRoles, L1, L3, secondLength, firstA, firstB, secondA, secondB,
                           CollinearSegment, fault);
}

// x in [0, 1], both comparisons formed and joined with &, for a select in
// place of a branch: whether a crossing lies on a segment is unpredictable.
inline unsigned InUnitRange(Extended x) {
  return static_cast<unsigned>(x >= 0) & static_cast<unsigned>(x <= 1);
}

// The vectors are scalars: a record whose address reaches the overlap is
// stored to memory on every path, and 80-bit stores are slow. A pivot minor
// that the parallel test formed is formed again from d1 and d2, the same
// operations and so the same bits: a kept value would be spilled.
template <bool kChecked>
TIntersection Decide(const TSegment3& S1, const TSegment3& S2, bool& fault) {
  using enum TIntersectionCase;
  const Extended d1x = Ck<kChecked>(S1.B.X - S1.A.X, fault);
  const Extended d1y = Ck<kChecked>(S1.B.Y - S1.A.Y, fault);
  const Extended d1z = Ck<kChecked>(S1.B.Z - S1.A.Z, fault);
  const Extended d2x = Ck<kChecked>(S2.B.X - S2.A.X, fault);
  const Extended d2y = Ck<kChecked>(S2.B.Y - S2.A.Y, fault);
  const Extended d2z = Ck<kChecked>(S2.B.Z - S2.A.Z, fault);

  // AreParallel's components, each tested as soon as it is formed.
  const Extended c1 = Ck<kChecked>(d1y * d2z - d1z * d2y, fault);
  const bool parallel = c1 == 0 && Ck<kChecked>(d1x * d2z - d1z * d2x, fault) == 0 &&
                        Ck<kChecked>(d1x * d2y - d1y * d2x, fault) == 0;

  const Extended wx = Ck<kChecked>(S2.A.X - S1.A.X, fault);
  const Extended wy = Ck<kChecked>(S2.A.Y - S1.A.Y, fault);
  const Extended wz = Ck<kChecked>(S2.A.Z - S1.A.Z, fault);
  // The coordinates are read again where they are used next: kept, they
  // would be spilled, a store and a load in place of a load.
  ReadAgain();
  // AreCollinear's second test: d1 parallel to w.
  if (parallel && Ck<kChecked>(d1y * wz - d1z * wy, fault) == 0 &&
      Ck<kChecked>(d1x * wz - d1z * wx, fault) == 0 &&
      Ck<kChecked>(d1x * wy - d1y * wx, fault) == 0)
    return Overlap<kChecked>(S1, S2, TPoint3{d1x, d1y, d1z}, TPoint3{d2x, d2y, d2z},
                             TPoint3{wx, wy, wz}, true, fault);

  // AreCoplanar: Det3(d1, d2, w).
  const Extended m1 = Ck<kChecked>(d2y * wz - d2z * wy, fault);
  const Extended e1 = m1 * d1x;
  const Extended m2 = Ck<kChecked>(d2x * wz - d2z * wx, fault);
  const Extended e2 = e1 - m2 * d1y;
  const Extended m3 = Ck<kChecked>(d2x * wy - d2y * wx, fault);
  if (Ck<kChecked>(m3 * d1z + e2, fault) != 0) return Record(TIntersectionKind::Empty, Skew);
  if (parallel) return Record(TIntersectionKind::Empty, Parallel);

  // LocateCrossing: the first pivot minor that is not 0, and Solve2x2 on it.
  Extended D;
  Extended tNum;
  Extended sNum;
  const Extended p1 = Ck<kChecked>(d1x * d2y - d2x * d1y, fault);
  if (p1 != 0) {
    D = -p1;
    tNum = m3;
    sNum = Ck<kChecked>(d1x * wy - wx * d1y, fault);
  } else {
    const Extended p2 = Ck<kChecked>(d1x * d2z - d2x * d1z, fault);
    if (p2 != 0) {
      D = -p2;
      tNum = m2;
      sNum = Ck<kChecked>(d1x * wz - wx * d1z, fault);
    } else {  // not parallel, so c1 is the one that is not 0
      D = -c1;
      tNum = m1;
      sNum = Ck<kChecked>(d1y * wz - wy * d1z, fault);
    }
  }
  const Extended t = Ck<kChecked>(tNum / D, fault);
  const Extended s = Ck<kChecked>(sNum / D, fault);
  const TPoint3 P = {Ck<kChecked>(d1x * t + S1.A.X, fault), Ck<kChecked>(d1y * t + S1.A.Y, fault),
                     Ck<kChecked>(d1z * t + S1.A.Z, fault)};
  const bool onBoth = (InUnitRange(t) & InUnitRange(s)) != 0;
  return Record(onBoth ? TIntersectionKind::Point : TIntersectionKind::Empty, Crossing, P);
}

// x == 0 and x < 0 with a zero of their own, loaded once x is formed: a zero
// that comparisons share holds one of the eight registers all along.
inline Extended Zero() {
  Extended zero;
  asm volatile("fldz" : "=t"(zero));
  return zero;
}

inline bool IsZero(Extended x) {
  asm volatile("" : "+t"(x));
  return x == Zero();
}

inline bool IsNegative(Extended x) {
  asm volatile("" : "+t"(x));
  return x < Zero();
}

// Out of line, so that the dispatch keeps nothing of it. A fault ends it
// with Overflow, the kernel's one fault, and a record of nothing computed.
[[gnu::noinline]] TIntersection DecideChecked(const TSegment3& S1, const TSegment3& S2,
                                              TFault& fault) {
  bool faulted = false;
  TIntersection r = Decide<true>(S1, S2, faulted);
  if (faulted) {
    fault = TFault::Overflow;
    r = Record(TIntersectionKind::Empty, TIntersectionCase::Skew);
  }
  return r;
}

[[gnu::noinline]] TIntersection DecideAnyOther(const TSegment3& S1, const TSegment3& S2) {
  bool none = false;
  return Decide<false>(S1, S2, none);
}

TIntersection FastSegment(const TPoint3& P, const TPoint3& Q) {
  if (SameValue(P.X, Q.X) && SameValue(P.Y, Q.Y) && SameValue(P.Z, Q.Z)) return CollinearPoint(P);
  return {TIntersectionKind::Segment, TIntersectionCase::Collinear, P, Q};
}

// sqrt(|x|) by one fsqrt on the magnitude: correctly rounded, the bits
// std::sqrt gives for every x that is not negative, as |x| is.
inline Extended RootOfMagnitude(Extended x) {
  x = std::fabs(x);
  asm("fsqrt" : "+t"(x));
  return x;
}

// Overlap<false> for d1 = (a, b, c), with Dot(d1, d2) < 0 and Dot(d2, d2)
// already formed: w is formed here, from the end of S2 that the reversal
// makes its start. Inline, so that its operands stay in registers.
[[gnu::always_inline]] inline TIntersection FastOverlap(const TSegment3& S1, const TSegment3& S2,
                                                        Extended a, Extended b, Extended c,
                                                        bool reversed, Extended dd2) {
  const TPoint3& a2 = reversed ? S2.B : S2.A;
  const TPoint3& b2 = reversed ? S2.A : S2.B;
  Extended dd1 = (a * a + b * b) + c * c;
  FormHere(dd1);
  ReadAgain();
  const Extended wx = a2.X - S1.A.X;
  const Extended wy = a2.Y - S1.A.Y;
  const Extended wz = a2.Z - S1.A.Z;
  bool exchanged = IsNegative((a * wx + b * wy) + c * wz);
  FormHere(exchanged);
  const Extended dw = (wx * wx + wy * wy) + wz * wz;
  const TPoint3& firstA = exchanged ? a2 : S1.A;
  const TPoint3& firstB = exchanged ? b2 : S1.B;
  const TPoint3& secondA = exchanged ? S1.A : a2;
  const TPoint3& secondB = exchanged ? S1.B : b2;

  const Extended L1 = RootOfMagnitude(exchanged ? dd2 : dd1);
  const Extended L3 = RootOfMagnitude(dw);
  const Extended dd = exchanged ? dd1 : dd2;
  auto secondLength = [dd] { return RootOfMagnitude(dd); };

  bool none = false;
  return Compare<false>(true, L1, L3, secondLength, firstA, firstB, secondA, secondB, FastSegment,
                        none);
}

// Det3(d1, d2, w) from d2.Y, d2.Z, w.Y, w.Z; the other components are
// formed as they are needed. The minor m3 and d2.X, w.X are left in m3, p
// and wx for a crossing. (A macro: a record or references of an inline
// function would be kept in memory.)
#define INTERSECT3D_DET3_FROM(det, m3, p, wx, S1, S2, q, r, wy, wz) \
  Extended det;                                                     \
  Extended m3;                                                      \
  Extended p;                                                       \
  Extended wx;                                                      \
  {                                                                 \
    Extended m1 = q * wz - r * wy;                                  \
    FormHere(m1);                                                   \
    ReadAgain();                                                    \
    Extended e1 = m1 * (S1.B.X - S1.A.X);                           \
    FormHere(e1);                                                   \
    ReadAgain();                                                    \
    {                                                               \
      const Extended a2 = S2.A.X;                                   \
      p = S2.B.X - a2;                                              \
      wx = a2 - S1.A.X;                                             \
    }                                                               \
    Extended m2 = p * wz - r * wx;                                  \
    FormHere(m2);                                                   \
    ReadAgain();                                                    \
    Extended e2 = e1 - m2 * (S1.B.Y - S1.A.Y);                      \
    FormHere(e2);                                                   \
    m3 = p * wy - q * wx;                                           \
    FormHere(m3);                                                   \
    ReadAgain();                                                    \
    det = m3 * (S1.B.Z - S1.A.Z) + e2;                              \
  }

// Parallel lines that are not one: Det3 decides, from d2.Y and d2.Z.
inline TIntersection ParallelOrSkew(const TSegment3& S1, const TSegment3& S2, Extended q,
                                    Extended r) {
  ReadAgain();
  const Extended wy = S2.A.Y - S1.A.Y;
  const Extended wz = S2.A.Z - S1.A.Z;
  INTERSECT3D_DET3_FROM(det, m3, p, wx, S1, S2, q, r, wy, wz)
  (void)m3;
  (void)p;
  (void)wx;
  return Record(TIntersectionKind::Empty,
                IsZero(det) ? TIntersectionCase::Parallel : TIntersectionCase::Skew);
}

// One function, over 80 lines: its differences and minors stay in x87
// registers only while no call between them takes them through memory.
[[gnu::noinline]] TIntersection DecideUnchecked(const TSegment3& S1, const TSegment3& S2) {
  using enum TIntersectionCase;
  // The Y and Z components of d1 = (a, b, c), d2 = (p, q, r) and w, the ends
  // read once.
  Extended b;
  Extended q;
  Extended wy;
  INTERSECT3D_AXIS_DIFFERENCES(b, q, wy, S1, S2, Y)
  Extended c;
  Extended r;
  Extended wz;
  INTERSECT3D_AXIS_DIFFERENCES(c, r, wz, S1, S2, Z)
  if (!IsZero(b * r - c * q)) {  // not parallel, so not collinear
    INTERSECT3D_DET3_FROM(det, m3, p, wx, S1, S2, q, r, wy, wz)
    if (!IsZero(det)) return Record(TIntersectionKind::Empty, Skew);

    // Crossing, on the X/Y pivot when its minor is not 0.
    ReadAgain();
    const Extended a = S1.B.X - S1.A.X;
    Extended aq = a * q;
    FormHere(aq);
    Extended awy = a * wy;
    FormHere(awy);
    ReadAgain();
    const Extended b1 = S1.B.Y - S1.A.Y;
    const Extended p1 = aq - p * b1;
    Extended sNum = awy - wx * b1;
    FormHere(sNum);
    if (IsZero(p1)) return DecideAnyOther(S1, S2);
    const Extended D = -p1;
    const Extended t = m3 / D;
    const Extended s = sNum / D;
    // d1 is formed again with its start, which the point needs too.
    ReadAgain();
    TPoint3 P;
    {
      const Extended x1 = S1.A.X;
      P.X = (S1.B.X - x1) * t + x1;
    }
    {
      const Extended y1 = S1.A.Y;
      P.Y = (S1.B.Y - y1) * t + y1;
    }
    {
      const Extended z1 = S1.A.Z;
      P.Z = (S1.B.Z - z1) * t + z1;
    }
    const bool onBoth = (InUnitRange(t) & InUnitRange(s)) != 0;
    return Record(onBoth ? TIntersectionKind::Point : TIntersectionKind::Empty, Crossing, P);
  }

  // d1 x w's first component; w.Y and w.Z are formed again where needed.
  bool mayBeCollinear = IsZero(b * wz - c * wy);
  FormHere(mayBeCollinear);
  ReadAgain();
  const Extended a = S1.B.X - S1.A.X;
  const Extended p = S2.B.X - S2.A.X;
  if (!IsZero(a * r - c * p) || !IsZero(a * q - b * p)) return DecideAnyOther(S1, S2);
  // Parallel.
  if (mayBeCollinear) {
    // d2 enters the overlap through these two only; formed first, they free
    // its three registers for w.
    bool reversed = IsNegative((a * p + b * q) + c * r);
    FormHere(reversed);
    Extended dd2 = (p * p + q * q) + r * r;
    FormHere(dd2);
    ReadAgain();
    bool collinear = IsZero(a * (S2.A.Z - S1.A.Z) - c * (S2.A.X - S1.A.X));
    FormHere(collinear);
    ReadAgain();
    if (collinear && IsZero(a * (S2.A.Y - S1.A.Y) - b * (S2.A.X - S1.A.X)))
      return FastOverlap(S1, S2, a, b, c, reversed, dd2);
    ReadAgain();
    return ParallelOrSkew(S1, S2, S2.B.Y - S2.A.Y, S2.B.Z - S2.A.Z);
  }
  return ParallelOrSkew(S1, S2, q, r);
}

#undef INTERSECT3D_DET3_FROM

}  // namespace

TIntersection TryIntersect(const TSegment3& S1, const TSegment3& S2, TFault& fault) {
  fault = TFault::None;
  if (InUncheckedRange(S1, S2)) return DecideUnchecked(S1, S2);
  return DecideChecked(S1, S2, fault);
}

TIntersection Intersect(const TSegment3& S1, const TSegment3& S2) {
  if (InUncheckedRange(S1, S2)) return DecideUnchecked(S1, S2);
  TFault fault = TFault::None;
  TIntersection r = DecideChecked(S1, S2, fault);
  if (fault != TFault::None) RaiseFault(fault);
  return r;
}
