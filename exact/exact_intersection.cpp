#include "exact/exact_intersection.h"

#include <string>

#include "command/find_command.h"
#include "exact/exact_decimal.h"
#include "exact/exact_line.h"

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

mpq_class Ratio(const mpz_class& num, const mpz_class& den) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

// The decision on the four ends A1, B1, A2, B2 as integers (the true ends
// times a common positive scale). Points of the result are named by the
// index of the input end they are, or, for the crossing, given as
// CrossingNum / CrossingDen in the scaled coordinates.
struct TScaledResult {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  int P = -1;
  int Q = -1;
  TVec CrossingNum;
  mpz_class CrossingDen;
};

TScaledResult Result(TIntersectionKind kind, TIntersectionCase c, int p = -1, int q = -1) {
  TScaledResult r;
  r.Kind = kind;
  r.Case = c;
  r.P = p;
  r.Q = q;
  return r;
}

// Both segments on the line through A1 along d1 != 0: every end has a
// parameter along d1 (scaled by |d1|^2), and the common part runs from the
// larger start to the smaller end, as input ends.
TScaledResult CollinearOverlap(const TVec (&e)[4], const TVec& d1) {
  using K = TIntersectionKind;
  const TIntersectionCase c = TIntersectionCase::Collinear;
  static const mpz_class kZero = 0;
  const mpz_class length = Dot(d1, d1);
  const mpz_class a = Dot(Sub(e[2], e[0]), d1);
  const mpz_class b = Dot(Sub(e[3], e[0]), d1);
  const bool aFirst = a <= b;
  const mpz_class& start2 = aFirst ? a : b;
  const mpz_class& end2 = aFirst ? b : a;
  const bool fromS2 = sgn(start2) > 0;
  const bool toS2 = end2 < length;
  const int from = fromS2 ? (aFirst ? 2 : 3) : 0;
  const int to = toS2 ? (aFirst ? 3 : 2) : 1;
  const mpz_class& lo = fromS2 ? start2 : kZero;
  const mpz_class& hi = toS2 ? end2 : length;
  const int order = cmp(lo, hi);
  if (order > 0) return Result(K::Empty, c);
  if (order == 0) return Result(K::Point, c, from);
  return Result(K::Segment, c, from, to);
}

// A zero-length first segment at A1 against the second.
TScaledResult PointOnSegment(const TVec (&e)[4], const TVec& d2) {
  const TVec v = Sub(e[0], e[2]);
  bool on;
  if (IsZero(d2)) {
    on = IsZero(v);
  } else {
    const mpz_class along = Dot(v, d2);
    on = AreParallel(v, d2) && sgn(along) >= 0 && along <= Dot(d2, d2);
  }
  return on ? Result(TIntersectionKind::Point, TIntersectionCase::Collinear, 0)
            : Result(TIntersectionKind::Empty, TIntersectionCase::Collinear);
}

TScaledResult IntersectScaled(const TVec (&e)[4]) {
  using K = TIntersectionKind;
  using C = TIntersectionCase;
  const TVec d1 = Sub(e[1], e[0]);
  const TVec d2 = Sub(e[3], e[2]);
  const TVec w = Sub(e[2], e[0]);
  if (IsZero(d1)) return PointOnSegment(e, d2);
  if (AreParallel(d1, d2) && AreParallel(d1, w)) return CollinearOverlap(e, d1);

  const TVec n = Cross(d1, d2);
  if (IsZero(n)) return Result(K::Empty, C::Parallel);
  if (sgn(Dot(n, w)) != 0) return Result(K::Empty, C::Skew);

  // A1 + t d1 = A2 + s d2; crossing with d2 and d1 gives t n = w x d2 and
  // s n = w x d1, so t and s are these over |n|^2 > 0.
  TScaledResult r = Result(K::Empty, C::Crossing);
  r.CrossingDen = Dot(n, n);
  const mpz_class t = Dot(Cross(w, d2), n);
  const mpz_class s = Dot(Cross(w, d1), n);
  const mpz_class& nn = r.CrossingDen;
  r.CrossingNum = {e[0].X * nn + d1.X * t, e[0].Y * nn + d1.Y * t, e[0].Z * nn + d1.Z * t};
  if (sgn(t) >= 0 && t <= nn && sgn(s) >= 0 && s <= nn) r.Kind = K::Point;
  return r;
}

// The record over exact points: end(i) gives input end i, and unscale turns
// a crossing coordinate num / den back from the scaled coordinates.
template <class End, class Unscale>
TExactIntersection Record(const TScaledResult& s, const End& end, const Unscale& unscale) {
  TExactIntersection r;
  r.Kind = s.Kind;
  r.Case = s.Case;
  if (s.Case == TIntersectionCase::Crossing)
    r.P = {unscale(s.CrossingNum.X, s.CrossingDen), unscale(s.CrossingNum.Y, s.CrossingDen),
           unscale(s.CrossingNum.Z, s.CrossingDen)};
  else if (s.P >= 0)
    r.P = end(s.P);
  if (s.Q >= 0) r.Q = end(s.Q);
  return r;
}

}  // namespace

TExactIntersection ExactIntersect(const TExactSegment& S1, const TExactSegment& S2) {
  const TExactPoint* ends[4] = {&S1.A, &S1.B, &S2.A, &S2.B};
  mpz_class scale = 1;
  for (const TExactPoint* p : ends)
    for (const mpq_class* c : {&p->X, &p->Y, &p->Z}) scale = Lcm(scale, c->get_den());
  auto scaled = [&](const mpq_class& q) { return mpz_class(q.get_num() * (scale / q.get_den())); };
  TVec e[4];
  for (int i = 0; i < 4; ++i) e[i] = {scaled(ends[i]->X), scaled(ends[i]->Y), scaled(ends[i]->Z)};
  return Record(
      IntersectScaled(e), [&](int i) { return *ends[i]; },
      [&](const mpz_class& num, const mpz_class& den) { return Ratio(num, den * scale); });
}

namespace {

constexpr std::string_view kNotChecked = "Точный расчёт не выполнен: ";

}  // namespace

EExactLimit::EExactLimit(TReason reason, int field, long long amount)
    : Exception(std::string(kNotChecked) +
                (reason == TReason::Digits
                     ? "значащих цифр в координате " + FieldName(field) + ": " +
                           std::to_string(amount)
                     : "числа строки занимают десятичных разрядов: " + std::to_string(amount)) +
                ", предел " + std::to_string(kExactPlaces) + "."),
      reason_(reason),
      field_(field),
      amount_(amount) {}

const char* EExactLimit::Why() const noexcept { return what() + kNotChecked.size(); }

TExactIntersection ExactIntersectTexts(const std::array<std::string_view, 12>& texts,
                                       char separator) {
  const TExactLine line = ReadExactLine(texts, separator);
  const std::array<TExactDecimal, 12>& numbers = line.Numbers;
  const long long bottom = line.Bottom;

  // Every number times 10^-bottom is an integer; zeros stay 0.
  auto power = [](long long k) {
    mpz_class p = 1;
    TimesPowerOf10(p, k);
    return p;
  };
  auto scaled = [&](const TExactDecimal& d) {
    mpz_class x = d.Digits;
    if (!d.IsZero()) TimesPowerOf10(x, d.Exponent - bottom);
    return x;
  };
  TVec e[4];
  for (size_t i = 0; i < 4; ++i)
    e[i] = {scaled(numbers[3 * i]), scaled(numbers[3 * i + 1]), scaled(numbers[3 * i + 2])};
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TExactPoint{ToRational(numbers[k]), ToRational(numbers[k + 1]),
                       ToRational(numbers[k + 2])};
  };
  auto unscale = [&](const mpz_class& num, const mpz_class& den) {
    return Ratio(num, den * power(-bottom));
  };
  return Record(IntersectScaled(e), end, unscale);
}
