// The one exact decision over its integer policies: 64-bit integers,
// fixed-width integers and GMP's give the same record, the same meeting
// point and the rationals' kind and case on lines of every case, each end
// named as the input end it is.
#include "exact/exact_decision.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "exact/exact_decimal_integers.h"
#include "exact/exact_integer_signs.h"
#include "exact/exact_intersection.h"

// GMP's integers as the decision asks them, beside the type (as
// exact_intersection.cpp has them).
static int SignOf(const mpz_class& a) { return sgn(a); }
static int Compare(const mpz_class& a, const mpz_class& b) { return cmp(a, b); }

namespace {

using K = TIntersectionKind;
using C = TIntersectionCase;

struct TCase {
  std::array<int64_t, 12> Ends;
  K Kind;
  C Case;
  int P;
  int Q;
};

// Ends A1, B1, A2, B2, each x y z.
const TCase kCases[] = {
    {{0, 0, 0, 2, 0, 0, 1, -1, 0, 1, 1, 0}, K::Point, C::Crossing, -1, -1},
    {{0, 0, 0, 2, 0, 0, 3, -1, 0, 3, 1, 0}, K::Empty, C::Crossing, -1, -1},
    {{0, 0, 0, 2, 0, 0, 2, 0, 0, 2, 5, 0}, K::Point, C::Crossing, 1, -1},
    {{1, 0, 0, 3, 0, 0, 1, -1, 0, 1, 1, 0}, K::Point, C::Crossing, 0, -1},
    {{0, 0, 0, 4, 0, 0, 1, 0, 0, 1, 5, 0}, K::Point, C::Crossing, 2, -1},
    {{0, 0, 0, 4, 0, 0, 1, -5, 0, 1, 0, 0}, K::Point, C::Crossing, 3, -1},
    {{0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, -1}, K::Empty, C::Skew, -1, -1},
    {{0, 0, 0, 1, 1, 1, 1, 0, 0, 2, 1, 1}, K::Empty, C::Parallel, -1, -1},
    {{0, 0, 0, 4, 4, 4, 1, 1, 1, 2, 2, 2}, K::Segment, C::Collinear, 2, 3},
    {{0, 0, 0, 4, 4, 4, 6, 6, 6, 2, 2, 2}, K::Segment, C::Collinear, 3, 1},
    {{0, 0, 0, 4, 4, 4, 4, 4, 4, 9, 9, 9}, K::Point, C::Collinear, 2, -1},
    {{0, 0, 0, 4, 4, 4, 5, 5, 5, 9, 9, 9}, K::Empty, C::Collinear, -1, -1},
    {{1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 2}, K::Point, C::Collinear, 0, -1},
    {{1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 3}, K::Empty, C::Collinear, -1, -1},
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, K::Point, C::Collinear, 0, -1},
};

template <class T>
std::array<T, 12> EndsAs(const TCase& c) {
  std::array<T, 12> ends;
  for (size_t i = 0; i < 12; ++i) {
    if constexpr (std::is_same_v<T, mpz_class>)
      ends[i] = static_cast<long>(c.Ends[i]);
    else if constexpr (std::is_same_v<T, int64_t>)
      ends[i] = c.Ends[i];
    else
      ends[i] = T(static_cast<uint64_t>(c.Ends[i] < 0 ? -c.Ends[i] : c.Ends[i]), c.Ends[i] < 0);
  }
  return ends;
}

// The record, and for Crossing the meeting point's parameter along d1.
template <class T, class Ratio>
TDecision DecideAs(const TCase& c, mpq_class& t, const Ratio& ratio) {
  const std::array<T, 12> ends = EndsAs<T>(c);
  TIntegerSigns<T> signs(ends);
  TDecision found;
  EXPECT_TRUE(Decide(signs, found));  // exact signs are never open
  if (found.Case == C::Crossing) t = ratio(signs.Crossing());
  return found;
}

mpq_class Ratio(int64_t p, int64_t q) {
  mpq_class r(static_cast<long>(p), static_cast<long>(q));
  r.canonicalize();
  return r;
}

mpz_class Wide(const TScaledInt& a) {
  mpz_class r;
  for (int i = a.N - 1; i >= 0; --i)
    r = r * mpz_class("18446744073709551616") + mpz_class(std::to_string(a.M[i]));
  return a.Negative ? mpz_class(-r) : r;
}

TEST(ExactDecision, EveryIntegerPolicyGivesTheSameRecord) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.Ends));
    mpq_class t64 = -1;
    mpq_class tFixed = -2;
    mpq_class tGmp = -3;
    const TDecision small = DecideAs<int64_t>(
        c, t64, [](const TIntegerCrossing<int64_t>& x) { return Ratio(x.P, x.Q); });
    const TDecision fixed =
        DecideAs<TScaledInt>(c, tFixed, [](const TIntegerCrossing<TScaledInt>& x) {
          mpq_class r(Wide(x.P), Wide(x.Q));
          r.canonicalize();
          return r;
        });
    const TDecision gmp = DecideAs<mpz_class>(c, tGmp, [](const TIntegerCrossing<mpz_class>& x) {
      mpq_class r(x.P, x.Q);
      r.canonicalize();
      return r;
    });
    for (const TDecision* d : {&small, &fixed, &gmp}) {
      EXPECT_EQ(d->Kind, c.Kind);
      EXPECT_EQ(d->Case, c.Case);
      EXPECT_EQ(d->P, c.P);
      EXPECT_EQ(d->Q, c.Q);
    }
    if (c.Case == C::Crossing) {
      EXPECT_EQ(t64, tFixed);
      EXPECT_EQ(t64, tGmp);
    }
    // The rationals' record from the public entry: the same kind and case.
    TExactSegment s1;
    TExactSegment s2;
    TExactPoint* points[4] = {&s1.A, &s1.B, &s2.A, &s2.B};
    for (size_t i = 0; i < 4; ++i)
      *points[i] = {static_cast<long>(c.Ends[3 * i]), static_cast<long>(c.Ends[3 * i + 1]),
                    static_cast<long>(c.Ends[3 * i + 2])};
    const TExactIntersection exact = ExactIntersect(s1, s2);
    EXPECT_EQ(exact.Kind, c.Kind);
    EXPECT_EQ(exact.Case, c.Case);
  }
}

}  // namespace
