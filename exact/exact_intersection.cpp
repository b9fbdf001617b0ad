#include "exact/exact_intersection.h"

#include <cstddef>
#include <string>

#include "exact/exact_decimal.h"
#include "exact/exact_decision.h"
#include "exact/exact_integer_signs.h"
#include "exact/exact_line.h"

// GMP's integers as the decision's signs ask them; beside the type, so
// that the decision's template finds them by argument-dependent lookup.
static int SignOf(const mpz_class& a) { return sgn(a); }
static int Compare(const mpz_class& a, const mpz_class& b) { return cmp(a, b); }

namespace {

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

// The decision on the twelve coordinates of A1, B1, A2, B2 as integers (the
// true ends times a common positive scale), and its record over exact
// points: end(i) gives input end i, and unscale turns a crossing coordinate
// num / den back from the scaled coordinates.
template <class End, class Unscale>
TExactIntersection Record(const std::array<mpz_class, 12>& e, const End& end,
                          const Unscale& unscale) {
  TIntegerSigns<mpz_class> signs(e);
  TDecision found;
  Decide(signs, found);
  TExactIntersection r;
  r.Kind = found.Kind;
  r.Case = found.Case;
  if (found.Case == TIntersectionCase::Crossing) {
    // A1 + d1 P / Q, also where the segments do not meet.
    const TIntegerCrossing<mpz_class>& x = signs.Crossing();
    auto coordinate = [&](size_t c) {
      return unscale(mpz_class(e[c] * x.Q + signs.D1()[c] * x.P), x.Q);
    };
    r.P = {coordinate(0), coordinate(1), coordinate(2)};
  } else if (found.P >= 0) {
    r.P = end(found.P);
  }
  if (found.Q >= 0) r.Q = end(found.Q);
  return r;
}

}  // namespace

TExactIntersection ExactIntersect(const TExactSegment& S1, const TExactSegment& S2) {
  const TExactPoint* ends[4] = {&S1.A, &S1.B, &S2.A, &S2.B};
  mpz_class scale = 1;
  for (const TExactPoint* p : ends)
    for (const mpq_class* c : {&p->X, &p->Y, &p->Z}) scale = Lcm(scale, c->get_den());
  auto scaled = [&](const mpq_class& q) { return mpz_class(q.get_num() * (scale / q.get_den())); };
  std::array<mpz_class, 12> e;
  for (size_t i = 0; i < 4; ++i) {
    e[3 * i] = scaled(ends[i]->X);
    e[3 * i + 1] = scaled(ends[i]->Y);
    e[3 * i + 2] = scaled(ends[i]->Z);
  }
  return Record(
      e, [&](int i) { return *ends[i]; },
      [&](const mpz_class& num, const mpz_class& den) { return Ratio(num, den * scale); });
}

EExactLimit::EExactLimit(TReason reason, int field, long long amount)
    : Exception("Точный расчёт не выполнен: " +
                (reason == TReason::Digits
                     ? "значащих цифр в числе " + std::to_string(field + 1) +
                           " строки: " + std::to_string(amount)
                     : "числа строки занимают десятичных разрядов: " + std::to_string(amount)) +
                ", предел " + std::to_string(kExactPlaces) + "."),
      reason_(reason),
      field_(field),
      amount_(amount) {}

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
  std::array<mpz_class, 12> e;
  for (size_t i = 0; i < 12; ++i) e[i] = scaled(numbers[i]);
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TExactPoint{ToRational(numbers[k]), ToRational(numbers[k + 1]),
                       ToRational(numbers[k + 2])};
  };
  auto unscale = [&](const mpz_class& num, const mpz_class& den) {
    return Ratio(num, den * power(-bottom));
  };
  return Record(e, end, unscale);
}
