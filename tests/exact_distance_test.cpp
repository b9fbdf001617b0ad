// The exact distance on rows whose closest pair is known, against a second,
// straightforward exact computation on random rational pairs, and the
// integer square root behind its 15 digits.
#include "exact/exact_distance.h"

#include <array>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "exact/exact_digits.h"
#include "exact/exact_intersection.h"

namespace {

std::string Text(const TExactPoint& p) {
  return p.X.get_str() + " " + p.Y.get_str() + " " + p.Z.get_str();
}

std::array<std::string, 12> Fields(const std::string& line) {
  std::istringstream in(line);
  std::array<std::string, 12> f;
  for (std::string& s : f) in >> s;
  return f;
}

TExactDistance FromFields(const std::array<std::string, 12>& f) {
  std::array<std::string_view, 12> v;
  for (size_t i = 0; i < 12; ++i) v[i] = f[i];
  return ExactSegmentDistanceTexts(v, '.');
}

enum : unsigned { kExchanged = 1, kFirstReversed = 2, kSecondReversed = 4, kAll = 7 };

// The texts of the pair exchanged, or one segment reversed.
std::array<std::string, 12> Variant(const std::array<std::string, 12>& f, unsigned how) {
  std::array<std::string, 12> out = f;
  if (how == kExchanged)
    for (size_t i = 0; i < 6; ++i) std::swap(out[i], out[i + 6]);
  const size_t first = how == kFirstReversed ? 0 : how == kSecondReversed ? 6 : 12;
  for (size_t i = first; i < first + 3 && i < 12; ++i) std::swap(out[i], out[i + 3]);
  return out;
}

struct TRow {
  const char* line;
  const char* square;  // the squared distance, as GMP writes a rational
  const char* p;       // "x y z"
  const char* q;
  const char* t;
  const char* s;
  unsigned same;  // symmetries under which the record stays, mirrored
};

const TRow kRows[] = {
    // Crossing at both midpoints, typed with decimals no 80-bit value holds.
    {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", "0", "13/5 43/20 9", "13/5 43/20 9",
     "1/2", "1/2", kAll},
    {"0 0 0 4 0 0 1 -1 3 1 3 3", "9", "1 0 0", "1 0 3", "1/4", "1/4", kAll},
    // Skew by 1e-30, both closest points inside.
    {"0 0 0 1 1 0 0 1 1e-30 1 0 1e-30",
     "1/1000000000000000000000000000000000000000000000000000000000000", "1/2 1/2 0",
     "1/2 1/2 1/1000000000000000000000000000000", "1/2", "1/2", kAll},
    {"0 0 0 4 0 0 1 3 4 1 6 8", "25", "1 0 0", "1 3 4", "1/4", "0", kAll},
    {"0 0 0 1 0 0 2 1 1 3 5 2", "3", "1 0 0", "2 1 1", "1", "0", kAll},
    {"0 0 0 1 0 0 3 1 0 5 1 0", "5", "1 0 0", "3 1 0", "1", "0", kAll},
    // Every t in [1/2, 1] is as close: the smallest.
    {"0 0 0 2 0 0 1 1 0 3 1 0", "1", "1 0 0", "1 1 0", "1/2", "0", kExchanged},
    {"0 0 0 0.3 0.3 0.3 0.9 0.9 0.9 0.6 0.6 0.6", "27/100", "3/10 3/10 3/10", "3/5 3/5 3/5", "1",
     "1", kAll},
    {"0 0 0 4 0 0 2 0 0 6 0 0", "0", "2 0 0", "2 0 0", "1/2", "0", kExchanged},
    {"1 2 3 1 2 3 0 0 0 2 0 0", "13", "1 2 3", "1 0 0", "0", "1/2", kExchanged | kSecondReversed},
    {"0 0 0 0 0 0 0 3 4 0 3 4", "25", "0 0 0", "0 3 4", "0", "0", kExchanged},
    {"0.3 0.3 0.3 0.3 0.3 0.3 0 0 0 1 1 1", "0", "3/10 3/10 3/10", "3/10 3/10 3/10", "0", "3/10",
     kExchanged | kSecondReversed},
    {"0 0 0 2 0 0 1 0 0 1 5 0", "0", "1 0 0", "1 0 0", "1/2", "0", kAll},
    // Apart by 1e-4000, beyond the 80-bit range.
    {"0 0 0 1 0 0 0.5 1e-4000 -1 0.5 1e-4000 1", "", "1/2 0 0", "", "1/2", "1/2", kAll},
};

mpq_class TenToMinus(unsigned long k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
  return mpq_class(mpz_class(1), p);
}

void ExpectRow(const TExactDistance& r, const TExactDistance& want, const char* how) {
  SCOPED_TRACE(how);
  EXPECT_EQ(r.Square, want.Square);
  EXPECT_EQ(Text(r.P), Text(want.P));
  EXPECT_EQ(Text(r.Q), Text(want.Q));
  EXPECT_EQ(r.T, want.T);
  EXPECT_EQ(r.S, want.S);
}

TExactPoint PointOf(const char* text) {
  std::istringstream in(text);
  std::string x, y, z;
  in >> x >> y >> z;
  return {mpq_class(x), mpq_class(y), mpq_class(z)};
}

TEST(ExactSegmentDistance, KnownRowsEveryWayRound) {
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.line);
    const auto f = Fields(row.line);
    const TExactDistance r = FromFields(f);
    TExactDistance want;
    want.Square = *row.square != '\0' ? mpq_class(row.square) : TenToMinus(8000);
    want.P = PointOf(row.p);
    want.Q = *row.q != '\0' ? PointOf(row.q) : TExactPoint{mpq_class(1, 2), TenToMinus(4000), 0};
    want.T = mpq_class(row.t);
    want.S = mpq_class(row.s);
    ExpectRow(r, want, "as given");
    if (row.same & kExchanged) {
      TExactDistance x = want;
      std::swap(x.P, x.Q);
      std::swap(x.T, x.S);
      ExpectRow(FromFields(Variant(f, kExchanged)), x, "exchanged");
    }
    if (row.same & kFirstReversed) {
      TExactDistance x = want;
      x.T = 1 - x.T;
      ExpectRow(FromFields(Variant(f, kFirstReversed)), x, "first reversed");
    }
    if (row.same & kSecondReversed) {
      TExactDistance x = want;
      x.S = 1 - x.S;
      ExpectRow(FromFields(Variant(f, kSecondReversed)), x, "second reversed");
    }
  }
}

TEST(ExactSegmentDistance, SameBoundAsTheIntersection) {
  std::array<std::string, 12> f = Fields("0 0 0 1 0 0 0 1 0 1 1 0");
  f[4] = "1e5000";
  f[7] = "1e-5001";
  EXPECT_THROW(FromFields(f), EExactLimit);
  f[4] = "1e5000";
  f[7] = "1e-4999";
  EXPECT_NO_THROW(FromFields(f));
  f[0] = std::string(10001, '7');
  EXPECT_THROW(FromFields(f), EExactLimit);
}

// ---- The second computation: the least of the candidate pairs ------------

TExactPoint Minus(const TExactPoint& u, const TExactPoint& v) {
  return {u.X - v.X, u.Y - v.Y, u.Z - v.Z};
}

mpq_class Dot(const TExactPoint& u, const TExactPoint& v) {
  return u.X * v.X + u.Y * v.Y + u.Z * v.Z;
}

TExactPoint Along(const TExactSegment& s, const mpq_class& t) {
  const TExactPoint d = Minus(s.B, s.A);
  return {s.A.X + t * d.X, s.A.Y + t * d.Y, s.A.Z + t * d.Z};
}

mpq_class Square(const TExactPoint& p, const TExactPoint& q) {
  const TExactPoint v = Minus(p, q);
  return Dot(v, v);
}

// The squared distance from p to the segment: its foot, clamped.
mpq_class PointToSegment(const TExactPoint& p, const TExactSegment& s) {
  const TExactPoint d = Minus(s.B, s.A);
  const mpq_class dd = Dot(d, d);
  mpq_class t = 0;
  if (sgn(dd) != 0) t = Dot(Minus(p, s.A), d) / dd;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return Square(p, Along(s, t));
}

// The least of the four end-to-segment distances and, for lines that are
// not parallel, the lines' own closest pair when it lies on both segments
// (the normal equations by Cramer's rule).
mpq_class Straightforward(const TExactSegment& s1, const TExactSegment& s2) {
  mpq_class best = PointToSegment(s1.A, s2);
  for (const mpq_class& c :
       {PointToSegment(s1.B, s2), PointToSegment(s2.A, s1), PointToSegment(s2.B, s1)})
    if (c < best) best = c;
  const TExactPoint d1 = Minus(s1.B, s1.A);
  const TExactPoint d2 = Minus(s2.B, s2.A);
  const TExactPoint r = Minus(s1.A, s2.A);
  const mpq_class a = Dot(d1, d1), b = Dot(d1, d2), c = Dot(d1, r), e = Dot(d2, d2), f = Dot(d2, r);
  const mpq_class det = a * e - b * b;
  if (sgn(det) != 0) {
    const mpq_class t = (b * f - c * e) / det;
    const mpq_class s = (a * f - b * c) / det;
    if (t >= 0 && t <= 1 && s >= 0 && s <= 1) {
      const mpq_class inside = Square(Along(s1, t), Along(s2, s));
      if (inside < best) best = inside;
    }
  }
  return best;
}

class TRationals {
 public:
  explicit TRationals(unsigned seed) : random_(seed) {}
  long Draw(long n) { return static_cast<long>(random_() % static_cast<unsigned long>(n)); }
  mpq_class Coordinate() {
    mpq_class q(Draw(41) - 20, Draw(3) == 0 ? Draw(12) + 1 : 1);
    q.canonicalize();
    return q;
  }
  TExactPoint Point() { return {Coordinate(), Coordinate(), Coordinate()}; }
  // Random, sharing ends, zero-length, parallel, collinear, or crossing.
  void Pair(TExactSegment& s1, TExactSegment& s2) {
    s1 = {Point(), Point()};
    s2 = {Point(), Point()};
    const TExactPoint d = Minus(s1.B, s1.A);
    const mpq_class k = Coordinate();
    switch (Draw(7)) {
      case 0: s2.A = Draw(2) ? s1.A : s1.B; break;
      case 1: s1.B = s1.A; break;
      case 2:
        s2.B = s2.A;
        if (Draw(2)) s1.B = s1.A;
        break;
      case 3: s2.B = {s2.A.X + k * d.X, s2.A.Y + k * d.Y, s2.A.Z + k * d.Z}; break;
      case 4: s2 = {Along(s1, Coordinate()), Along(s1, k)}; break;
      case 5: {  // through a point of the first
        mpq_class t(Draw(9) - 2, 4);
        t.canonicalize();
        const TExactPoint m = Along(s1, t);
        s2.B = {2 * m.X - s2.A.X, 2 * m.Y - s2.A.Y, 2 * m.Z - s2.A.Z};
        break;
      }
      default: break;
    }
  }

 private:
  std::mt19937 random_;
};

TEST(ExactSegmentDistance, AgainstTheLeastOfTheCandidates) {
  TRationals random(20261226);
  for (int i = 0; i < 20000; ++i) {
    TExactSegment s1, s2;
    random.Pair(s1, s2);
    const TExactDistance r = ExactSegmentDistance(s1, s2);
    const std::string what = Text(s1.A) + " " + Text(s1.B) + " " + Text(s2.A) + " " + Text(s2.B);
    ASSERT_EQ(r.Square, Straightforward(s1, s2)) << what;
    // The record's own pair: on the segments, at the stated parameters.
    ASSERT_TRUE(r.T >= 0 && r.T <= 1 && r.S >= 0 && r.S <= 1) << what;
    ASSERT_EQ(Text(r.P), Text(Along(s1, r.T))) << what;
    ASSERT_EQ(Text(r.Q), Text(Along(s2, r.S))) << what;
    ASSERT_EQ(r.Square, Square(r.P, r.Q)) << what;
    // The smallest t: a closest pair at t = 0 would have been taken.
    if (sgn(r.T) > 0) {
      ASSERT_GT(PointToSegment(s1.A, s2), r.Square) << what;
    }
    // Zero exactly where the segments meet, at the point the intersection names.
    const TExactIntersection x = ExactIntersect(s1, s2);
    ASSERT_EQ(x.Kind == TIntersectionKind::Empty, sgn(r.Square) != 0) << what;
    if (x.Kind != TIntersectionKind::Empty) {
      ASSERT_EQ(Text(r.P), Text(x.P)) << what;
    }
  }
}

// ---- The 15 digits, from integer square roots ------------------------------

TEST(ExactRootToStr, RoundedFromTheExactRoot) {
  const mpq_class ten15(mpz_class(1000000000000000UL));
  const mpq_class above = TenToMinus(40);
  struct TRoot {
    const char* what;
    mpq_class square;
    const char* text;
  };
  const TRoot rows[] = {
      {"0", 0, "0"},
      {"2", 2, "1.4142135623731"},  // 1.41421356237309|50488
      {"4/9", mpq_class(4, 9), "0.666666666666667"},
      {"10^63", 1 / TenToMinus(63), "3.16227766016838E31"},  // 3.16227766016837|933
      {"1e-10", TenToMinus(10), "0.00001"},
      // The root exactly half way: to the even last digit.
      {"(1 + 5e-15)^2", (1 + 5 / ten15) * (1 + 5 / ten15), "1"},
      {"(1 + 15e-15)^2", (1 + 15 / ten15) * (1 + 15 / ten15), "1.00000000000002"},
      {"a hair above (1 + 5e-15)^2", (1 + 5 / ten15) * (1 + 5 / ten15) + above, "1.00000000000001"},
      {"a hair below (1 + 15e-15)^2", (1 + 15 / ten15) * (1 + 15 / ten15) - above,
       "1.00000000000001"},
      // 999999999999999.5: up to the next power of ten.
      {"(10^15 - 1/2)^2", (ten15 - mpq_class(1, 2)) * (ten15 - mpq_class(1, 2)), "1E15"},
      // Far outside the 80-bit range.
      {"9e-9000", 9 * TenToMinus(9000), "3E-4500"},
      {"49e9000", 49 / TenToMinus(9000), "7E4500"},
  };
  for (const TRoot& row : rows) EXPECT_EQ(ExactRootToStr(row.square, '.'), row.text) << row.what;
  EXPECT_EQ(ExactRootToStr(mpq_class(1, 4), ','), "0,5");
}

}  // namespace
