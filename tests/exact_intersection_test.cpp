// The exact decision on rows whose true intersection is known.
#include "exact/exact_intersection.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact/exact_decimal.h"
#include "exact/exact_digits.h"
#include "numbers/number_text.h"

namespace {

using K = TIntersectionKind;
using C = TIntersectionCase;

std::string Text(const TExactPoint& p) {
  std::string text = "(";  // appended: "(" + ... draws a false -Wrestrict from GCC 12 at -O3
  for (const auto* c : {&p.X, &p.Y, &p.Z}) text += ExactToStr(*c, '.') + (c == &p.Z ? ")" : ";");
  return text;
}

std::array<std::string, 12> Fields(const std::string& line) {
  std::istringstream in(line);
  std::array<std::string, 12> f;
  for (std::string& s : f) in >> s;
  return f;
}

TExactIntersection FromFields(const std::array<std::string, 12>& f) {
  std::array<std::string_view, 12> v;
  for (size_t i = 0; i < 12; ++i) v[i] = f[i];
  return ExactIntersectTexts(v, '.');
}

// The same pair as (S1, S2) with each segment maybe reversed, maybe exchanged.
std::array<std::string, 12> Variant(const std::array<std::string, 12>& f, bool exchange,
                                    bool reverse1, bool reverse2) {
  auto end = [&](int segment, int which) {  // which: 0 start, 1 end
    const int s = exchange ? 1 - segment : segment;
    const int w = (segment == 0 ? reverse1 : reverse2) ? 1 - which : which;
    return static_cast<size_t>(s * 6 + w * 3);
  };
  std::array<std::string, 12> out;
  for (int segment = 0; segment < 2; ++segment)
    for (int which = 0; which < 2; ++which)
      for (size_t axis = 0; axis < 3; ++axis)
        out[static_cast<size_t>(segment * 6 + which * 3) + axis] = f[end(segment, which) + axis];
  return out;
}

struct TRow {
  const char* line;
  K kind;
  C kase;
  const char* p;  // "" when not given
  const char* q;
};

const TRow kRows[] = {
    // Typed with two decimals, meeting at both midpoints.
    {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", K::Point, C::Crossing, "(2.6;2.15;9)",
     ""},
    {"0.1 0.2 0.3 0.7 0.4 0.1 0.3 0.1 0.1 0.5 0.5 0.3", K::Point, C::Crossing, "(0.4;0.3;0.2)", ""},
    // Sharing the end (1;1;1), far from the other end.
    {"1e4000 0 0 1 1 1 0 0 0 1 1 1", K::Point, C::Crossing, "(1;1;1)", ""},
    // t = 1 / (2 + 1e-4900): a hair below one half.
    {"1e4900 0 0 -1e4900 1 1 0 0 0 1 1 1", K::Point, C::Crossing, "(0.5;0.5;0.5)", ""},
    // Skew, 1e-1700 apart: products below the 80-bit range.
    {"0 0 0 2e-1700 0 0 1e-1700 -2e-1700 1e-1700 1e-1700 2e-1700 1e-1700", K::Empty, C::Skew, "",
     ""},
    // Skew by 1e-30 at coordinates near one.
    {"0 0 0 1 1 0 0 1 0 1 0 1e-30", K::Empty, C::Skew, "", ""},
    {"0 0 0 1 0 0 0 1 1 0 2 1", K::Empty, C::Skew, "", ""},
    {"0 0 0 1 0 0 0 1 0 1 1 0", K::Empty, C::Parallel, "", ""},
    {"0 0 0 1 0 0 0 0 1e-4000 1 0 1e-4000", K::Empty, C::Parallel, "", ""},
    // The lines meet at (2;0;0), outside the first segment.
    {"0 0 0 1 0 0 2 -1 0 2 1 0", K::Empty, C::Crossing, "(2;0;0)", ""},
    {"0 0 0 1 0 0 1 0 0 1 1 0", K::Point, C::Crossing, "(1;0;0)", ""},
    // A crossing point that needs more than 15 digits.
    {"0 0 0 1 0 0 0 1 0 1 -2 0", K::Point, C::Crossing, "(0.333333333333333;0;0)", ""},
    // Collinear: overlapping, inside, touching, apart; decimals on x = y = z.
    {"0 0 0 6 0 0 4 0 0 9 0 0", K::Segment, C::Collinear, "(4;0;0)", "(6;0;0)"},
    {"0.1 0.1 0.1 0.7 0.7 0.7 0.9 0.9 0.9 0.3 0.3 0.3", K::Segment, C::Collinear, "(0.3;0.3;0.3)",
     "(0.7;0.7;0.7)"},
    {"0 0 0 9 0 0 2 0 0 5 0 0", K::Segment, C::Collinear, "(2;0;0)", "(5;0;0)"},
    {"0 0 0 0.3 0.3 0.3 0.3 0.3 0.3 0.9 0.9 0.9", K::Point, C::Collinear, "(0.3;0.3;0.3)", ""},
    {"0 0 0 0.3 0.3 0.3 0.30000000000000000001 0.30000000000000000001 0.30000000000000000001 1 1 1",
     K::Empty, C::Collinear, "", ""},
    {"0 0 0 4 0 0 6 0 0 9 0 0", K::Empty, C::Collinear, "", ""},
    // Ends that need more than 15 digits: the overlap runs between two ends
    // that print alike.
    {"0 0 0 1.0000000000000001 0 0 1 0 0 3 0 0", K::Segment, C::Collinear, "(1;0;0)", "(1;0;0)"},
    {"1.234567890123456789 0 0 5 0 0 0 0 0 2 0 0", K::Segment, C::Collinear,
     "(1.23456789012346;0;0)", "(2;0;0)"},
    // Zero-length segments on and off the other.
    {"0.3 0.3 0.3 0.3 0.3 0.3 0 0 0 1 1 1", K::Point, C::Collinear, "(0.3;0.3;0.3)", ""},
    {"0 0 0 1 1 1 0.3 0.3 0.3 0.3 0.3 0.3", K::Point, C::Collinear, "(0.3;0.3;0.3)", ""},
    {"1 1 1 1 1 1 0 0 0 1 1 1", K::Point, C::Collinear, "(1;1;1)", ""},
    {"0.3 0.3 0.31 0.3 0.3 0.31 0 0 0 1 1 1", K::Empty, C::Collinear, "", ""},
    {"0 0 0 1 1 1 0.3 0.3 0.31 0.3 0.3 0.31", K::Empty, C::Parallel, "", ""},
    {"2 2 2 2 2 2 0 0 0 1 1 1", K::Empty, C::Collinear, "", ""},
    {"0.5 0 0 0.5 0 0 0.5 0 0 0.5 0 0", K::Point, C::Collinear, "(0.5;0;0)", ""},
    {"0.5 0 0 0.5 0 0 0.5 0 1e-4000 0.5 0 1e-4000", K::Empty, C::Collinear, "", ""},
};

void ExpectResult(const TExactIntersection& r, const TRow& row, bool ordered,
                  const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(r.Kind, row.kind);
  if (row.kind == K::Point) {
    EXPECT_EQ(Text(r.P), row.p);
  }
  if (row.kind == K::Segment) {
    const std::string p = Text(r.P);
    const std::string q = Text(r.Q);
    if (ordered)
      EXPECT_EQ(p + " " + q, std::string(row.p) + " " + row.q);
    else
      EXPECT_TRUE((p == row.p && q == row.q) || (p == row.q && q == row.p)) << p << " " << q;
    EXPECT_TRUE(r.P.X != r.Q.X || r.P.Y != r.Q.Y || r.P.Z != r.Q.Z);
  }
}

// Each row also with the segments exchanged and each reversed: the common
// part is the same; segment ends come along the first segment as given.
TEST(ExactIntersect, KnownRowsEveryWayRound) {
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.line);
    const auto f = Fields(row.line);
    const TExactIntersection r = FromFields(f);
    EXPECT_EQ(r.Case, row.kase);
    if (row.kase == C::Crossing) {
      EXPECT_EQ(Text(r.P), row.p);
    }
    ExpectResult(r, row, true, "as given");
    ExpectResult(FromFields(Variant(f, false, false, true)), row, true, "second reversed");
    const bool segment = row.kind == K::Segment;
    ExpectResult(FromFields(Variant(f, false, true, false)),
                 {row.line, row.kind, row.kase, segment ? row.q : row.p, segment ? row.p : row.q},
                 true, "first reversed");
    for (bool r1 : {false, true})
      for (bool r2 : {false, true})
        ExpectResult(FromFields(Variant(f, true, r1, r2)), row, false, "exchanged");
  }
}

TEST(ExactIntersect, RationalEnds) {
  // (0;0;0)-(1;1;0) against (1/3;0;0)-(0;1/3;0): they meet at (1/6;1/6;0).
  const TExactSegment s1{{0, 0, 0}, {1, 1, 0}};
  const TExactSegment s2{{mpq_class(1, 3), 0, 0}, {0, mpq_class(1, 3), 0}};
  const TExactIntersection r = ExactIntersect(s1, s2);
  ASSERT_EQ(r.Kind, K::Point);
  EXPECT_EQ(r.P.X, mpq_class(1, 6));
  EXPECT_EQ(r.P.Y, mpq_class(1, 6));
  EXPECT_EQ(r.P.Z, 0);
}

// The limit as data: the batch tool words it (tests/batch_line_test.cpp).
void ExpectLimit(const std::string& line, EExactLimit::TReason reason, int field,
                 long long amount) {
  SCOPED_TRACE(line.substr(0, 60));
  try {
    FromFields(Fields(line));
    ADD_FAILURE() << "no limit";
  } catch (const EExactLimit& e) {
    EXPECT_EQ(e.Reason(), reason);
    EXPECT_EQ(e.Field(), field);
    EXPECT_EQ(e.Amount(), amount);
    EXPECT_EQ(EExactLimit::Limit(), kExactPlaces);
  }
}

TEST(ExactIntersectTexts, RefusesLinesBeyondTheBound) {
  const std::string longest = "1." + std::string(kExactPlaces - 1, '7');
  ExpectLimit("0 0 0 1 1 1 0 0 0 1 " + longest + "7 1", EExactLimit::TReason::Digits, 10,
              kExactPlaces + 1);
  ExpectLimit("0 0 0 1 1 1 1e-10000 0 0 1 1 1", EExactLimit::TReason::Places, -1, 10001);
  ExpectLimit("1e5000 0 0 1 1 1 1e-5000 0 0 1 1 1", EExactLimit::TReason::Places, -1, 10001);
  ExpectLimit("0 0 0 1 1 1 1e-99999999999999999999 0 0 1 1 1", EExactLimit::TReason::Places, -1,
              kExactExponentLimit + 1);
  // Far from the units place, however close together.
  ExpectLimit("1e10000 0 0 1e10000 1e10000 1e10000 0 0 0 1 1 1", EExactLimit::TReason::Places, -1,
              10001);
  ExpectLimit("1e-10000 0 0 1e-10000 1e-10000 1e-10000 0 0 0 0 0 0", EExactLimit::TReason::Places,
              -1, 10000 + 1);
  // At the bound: decided.
  EXPECT_EQ(FromFields(Fields("1e9999 0 0 1e9999 1 1 0 0 0 1 1 1")).Kind, K::Empty);
  EXPECT_EQ(FromFields(Fields("0 0 0 1 1 1 0 0 0 1 " + longest + " 1")).Kind, K::Point);
  EXPECT_EQ(FromFields(Fields("0 0 0 1 1 1 1e-9999 0 0 2 1 1")).Case, C::Crossing);
  EXPECT_EQ(FromFields(Fields("1e5000 0 0 -1e5000 1 1 0 0 0 1 1 1e-4999")).Kind, K::Empty);
  // Zeros take no places, however they are written.
  EXPECT_EQ(FromFields(Fields("0e-99999 0 0 1 1 1 0 0 0 1 1 1")).Kind, K::Segment);
}

TEST(ExactIntersectTexts, RaisesTheConversionError) {
  auto f = Fields("0 0 0 1 1 1 0 0 0 1 1 1");
  f[4] = "1,5";
  EXPECT_THROW(FromFields(f), EConvertError);
  f[4] = "";
  EXPECT_THROW(FromFields(f), EConvertError);
}

}  // namespace
