#include "exact_intersection.h"

#include <algorithm>
#include <string>

#include "exact_decimal.h"

namespace {

// Integer vectors: the segments scaled by a common denominator, so that
// every test is a sign of an integer polynomial, with no gcd on the way.
struct TVec {
  mpz_class X;
  mpz_class Y;
  mpz_class Z;
};

TVec Sub(const TVec& u, const TVec& v) { return {u.X - v.X, u.Y - v.Y, u.Z - v.Z}; }

TVec Cross(const TVec& u, const TVec& v) {
  return {u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
}

mpz_class Dot(const TVec& u, const TVec& v) { return u.X * v.X + u.Y * v.Y + u.Z * v.Z; }

bool IsZero(const TVec& v) { return sgn(v.X) == 0 && sgn(v.Y) == 0 && sgn(v.Z) == 0; }

bool AreParallel(const TVec& u, const TVec& v) { return IsZero(Cross(u, v)); }

mpz_class Lcm(const mpz_class& a, const mpz_class& b) {
  mpz_class r;
  mpz_lcm(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return r;
}

mpz_class Scaled(const mpq_class& q, const mpz_class& scale) {
  return q.get_num() * (scale / q.get_den());
}

TVec Scaled(const TExactPoint& p, const mpz_class& scale) {
  return {Scaled(p.X, scale), Scaled(p.Y, scale), Scaled(p.Z, scale)};
}

mpq_class Ratio(const mpz_class& num, const mpz_class& den) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

// The ends of the two segments, as given and as scaled integers.
struct TEnds {
  const TExactPoint* Point[4];  // A1, B1, A2, B2
  TVec Int[4];
};

TExactIntersection PointResult(TIntersectionCase c, const TExactPoint& p) {
  TExactIntersection r;
  r.Kind = TIntersectionKind::Point;
  r.Case = c;
  r.P = p;
  return r;
}

TExactIntersection EmptyResult(TIntersectionCase c) {
  TExactIntersection r;
  r.Case = c;
  return r;
}

// Both segments on the line through A1 along d1 != 0: every end has a
// parameter along d1 (scaled by |d1|^2), and the common part runs from the
// larger start to the smaller end, as input ends.
TExactIntersection CollinearOverlap(const TEnds& e, const TVec& d1) {
  const mpz_class length = Dot(d1, d1);
  const mpz_class a = Dot(Sub(e.Int[2], e.Int[0]), d1);
  const mpz_class b = Dot(Sub(e.Int[3], e.Int[0]), d1);
  const bool aFirst = a <= b;
  const mpz_class& start2 = aFirst ? a : b;
  const mpz_class& end2 = aFirst ? b : a;
  const TExactPoint& startPoint2 = *e.Point[aFirst ? 2 : 3];
  const TExactPoint& endPoint2 = *e.Point[aFirst ? 3 : 2];
  const bool fromS2 = start2 > 0;
  const bool toS2 = end2 < length;
  const mpz_class& lo = fromS2 ? start2 : mpz_class(0);
  const mpz_class& hi = toS2 ? end2 : length;
  const int order = cmp(lo, hi);
  if (order > 0) return EmptyResult(TIntersectionCase::Collinear);
  const TExactPoint& from = fromS2 ? startPoint2 : *e.Point[0];
  if (order == 0) return PointResult(TIntersectionCase::Collinear, from);
  TExactIntersection r;
  r.Kind = TIntersectionKind::Segment;
  r.Case = TIntersectionCase::Collinear;
  r.P = from;
  r.Q = toS2 ? endPoint2 : *e.Point[1];
  return r;
}

// A zero-length first segment at A1 against the second.
TExactIntersection PointOnSegment(const TEnds& e, const TVec& d2) {
  const TVec v = Sub(e.Int[0], e.Int[2]);
  bool on;
  if (IsZero(d2)) {
    on = IsZero(v);
  } else {
    const mpz_class along = Dot(v, d2);
    on = AreParallel(v, d2) && sgn(along) >= 0 && along <= Dot(d2, d2);
  }
  return on ? PointResult(TIntersectionCase::Collinear, *e.Point[0])
            : EmptyResult(TIntersectionCase::Collinear);
}

}  // namespace

TExactIntersection ExactIntersect(const TExactSegment& S1, const TExactSegment& S2) {
  TEnds e{{&S1.A, &S1.B, &S2.A, &S2.B}, {}};
  mpz_class scale = 1;
  for (const TExactPoint* p : e.Point)
    for (const mpq_class* c : {&p->X, &p->Y, &p->Z}) scale = Lcm(scale, c->get_den());
  for (int i = 0; i < 4; ++i) e.Int[i] = Scaled(*e.Point[i], scale);

  const TVec d1 = Sub(e.Int[1], e.Int[0]);
  const TVec d2 = Sub(e.Int[3], e.Int[2]);
  const TVec w = Sub(e.Int[2], e.Int[0]);
  if (IsZero(d1)) return PointOnSegment(e, d2);
  if (AreParallel(d1, d2) && AreParallel(d1, w)) return CollinearOverlap(e, d1);

  const TVec n = Cross(d1, d2);
  if (IsZero(n)) return EmptyResult(TIntersectionCase::Parallel);
  if (sgn(Dot(n, w)) != 0) return EmptyResult(TIntersectionCase::Skew);

  // A1 + t d1 = A2 + s d2; crossing with d2 and d1 gives t n = w x d2 and
  // s n = w x d1, so t and s are these over |n|^2 > 0.
  const mpz_class nn = Dot(n, n);
  const mpz_class t = Dot(Cross(w, d2), n);
  const mpz_class s = Dot(Cross(w, d1), n);
  TExactIntersection r;
  r.Case = TIntersectionCase::Crossing;
  const mpz_class den = nn * scale;
  r.P = {Ratio(e.Int[0].X * nn + d1.X * t, den), Ratio(e.Int[0].Y * nn + d1.Y * t, den),
         Ratio(e.Int[0].Z * nn + d1.Z * t, den)};
  const bool onBoth = sgn(t) >= 0 && t <= nn && sgn(s) >= 0 && s <= nn;
  if (onBoth) r.Kind = TIntersectionKind::Point;
  return r;
}

EExactLimit::EExactLimit(TReason reason, int field, long long amount)
    : std::runtime_error(
          "Точный расчёт не выполнен: " +
          (reason == TReason::Digits
               ? "значащих цифр в числе №" + std::to_string(field + 1) + " — " +
                     std::to_string(amount)
               : "числа строки занимают десятичных разрядов: " + std::to_string(amount)) +
          ", предел " + std::to_string(kExactPlaces) + "."),
      reason_(reason),
      field_(field),
      amount_(amount) {}

TExactIntersection ExactIntersectTexts(const std::array<std::string_view, 12>& texts,
                                       char separator) {
  std::array<TExactDecimal, 12> numbers;
  long long top = 0;
  long long bottom = 0;
  bool any = false;
  for (size_t i = 0; i < texts.size(); ++i) {
    TExactDecimal& d = numbers[i];
    if (!ReadExactDecimal(texts[i], separator, kExactPlaces, d))
      throw EExactLimit(EExactLimit::TReason::Digits, static_cast<int>(i), d.Count);
    if (d.IsZero()) continue;
    top = any ? std::max(top, d.Top()) : d.Top();
    bottom = any ? std::min(bottom, d.Exponent) : d.Exponent;
    any = true;
  }
  if (any && top - bottom > kExactPlaces)
    throw EExactLimit(EExactLimit::TReason::Places, -1, top - bottom);

  std::array<mpq_class, 12> q;
  for (size_t i = 0; i < q.size(); ++i) q[i] = ToRational(numbers[i]);
  const TExactSegment S1{{q[0], q[1], q[2]}, {q[3], q[4], q[5]}};
  const TExactSegment S2{{q[6], q[7], q[8]}, {q[9], q[10], q[11]}};
  return ExactIntersect(S1, S2);
}
