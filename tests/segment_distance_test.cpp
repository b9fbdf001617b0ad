// The distance of two segments on rows whose closest pair is known.
#include "kernel/segment_distance.h"

#include <gtest/gtest.h>

#include "kernel/intersection.h"
#include "kernel/reference/segment_distance_step_by_step.h"
#include "kernel_support.h"

// Where gtest's messages look for it: beside the record's own namespace.
static std::ostream& operator<<(std::ostream& out, const TSegmentDistance& r) {
  const auto flags = out.flags();
  out << std::hexfloat << r.Distance << " P" << r.P << " Q" << r.Q << " T " << r.T << " S " << r.S;
  out.flags(flags);
  return out;
}

namespace {

bool SameBits(const TSegmentDistance& r, const TSegmentDistance& s) {
  return ::SameBits(r.Distance, s.Distance) && ::SameBits(r.P, s.P) && ::SameBits(r.Q, s.Q) &&
         ::SameBits(r.T, s.T) && ::SameBits(r.S, s.S);
}

struct TDistanceRow {
  const char* what;
  TSegment3 s1, s2;
  TSegmentDistance expected;
  unsigned same;  // TSymmetry bits under which the pair stays, mirrored
};

// The row as given, and under each of its symmetries alone: exchanged, the
// two points and parameters trade places; a segment reversed, its
// parameter becomes 1 - T.
template <class TEntry>
void ExpectDistance(const TDistanceRow& row, TEntry entry) {
  const auto check = [&](const TSegment3& s1, const TSegment3& s2, const TSegmentDistance& want,
                         const char* how) {
    const TSegmentDistance got = entry(s1, s2);
    EXPECT_TRUE(SameBits(got, want))
        << row.what << how << "\n  got      " << got << "\n  expected " << want;
  };
  const TSegmentDistance& e = row.expected;
  check(row.s1, row.s2, e, "");
  if (row.same & kExchanged) check(row.s2, row.s1, {e.Distance, e.Q, e.P, e.S, e.T}, ", exchanged");
  if (row.same & kFirstReversed)
    check(Reversed(row.s1), row.s2, {e.Distance, e.P, e.Q, 1 - e.T, e.S}, ", first reversed");
  if (row.same & kSecondReversed)
    check(row.s1, Reversed(row.s2), {e.Distance, e.P, e.Q, e.T, 1 - e.S}, ", second reversed");
}

// sqrt(2), sqrt(3), sqrt(5), sqrt(13), each to more digits than the format holds.
constexpr Extended kRoot2 = 1.41421356237309504880168872420969808L;
constexpr Extended kRoot3 = 1.73205080756887729352744634150587237L;
constexpr Extended kRoot5 = 2.23606797749978969640917366873127624L;
constexpr Extended kRoot13 = 3.60555127546398929311922126747049595L;

TEST(SegmentDistance, KnownPairs) {
  const TDistanceRow rows[] = {
      {"crossing",
       Seg(-1, 0, 0, 1, 0, 0),
       Seg(0, -1, 0, 0, 1, 0),
       {0, {0, 0, 0}, {0, 0, 0}, 0.5, 0.5},
       kAll},
      {"skew, both inside",
       Seg(0, 0, 0, 4, 0, 0),
       Seg(1, -1, 3, 1, 3, 3),
       {3, {1, 0, 0}, {1, 0, 3}, 0.25, 0.25},
       kAll},
      {"an end of one, inside the other",
       Seg(0, 0, 0, 4, 0, 0),
       Seg(1, 3, 4, 1, 6, 8),
       {5, {1, 0, 0}, {1, 3, 4}, 0.25, 0},
       kAll},
      {"end to end",
       Seg(0, 0, 0, 1, 0, 0),
       Seg(2, 1, 1, 3, 5, 2),
       {kRoot3, {1, 0, 0}, {2, 1, 1}, 1, 0},
       kAll},
      {"parallel apart",
       Seg(0, 0, 0, 1, 0, 0),
       Seg(3, 1, 0, 5, 1, 0),
       {kRoot5, {1, 0, 0}, {3, 1, 0}, 1, 0},
       kAll},
      // Every t in [0.5, 1] is as close: the smallest one. Reversing either
      // segment moves that one, so only the exchange keeps the pair.
      {"parallel, overlapping",
       Seg(0, 0, 0, 2, 0, 0),
       Seg(1, 1, 0, 3, 1, 0),
       {1, {1, 0, 0}, {1, 1, 0}, 0.5, 0},
       kExchanged},
      {"parallel, overlapping, reversed",
       Seg(0, 0, 0, 2, 0, 0),
       Seg(3, 0, 2, 1, 0, 2),
       {2, {1, 0, 0}, {1, 0, 2}, 0.5, 1},
       kNone},
      {"collinear apart",
       Seg(0, 0, 0, 1, 1, 1),
       Seg(3, 3, 3, 2, 2, 2),
       {kRoot3, {1, 1, 1}, {2, 2, 2}, 1, 1},
       kAll},
      {"collinear, overlapping",
       Seg(0, 0, 0, 4, 0, 0),
       Seg(2, 0, 0, 6, 0, 0),
       {0, {2, 0, 0}, {2, 0, 0}, 0.5, 0},
       kExchanged},
      // A zero-length segment keeps t = 0 whichever way it is given.
      {"a point and a segment",
       Seg(1, 2, 3, 1, 2, 3),
       Seg(0, 0, 0, 2, 0, 0),
       {kRoot13, {1, 2, 3}, {1, 0, 0}, 0, 0.5},
       kExchanged | kSecondReversed},
      {"two points",
       Seg(0, 0, 0, 0, 0, 0),
       Seg(0, 3, 4, 0, 3, 4),
       {5, {0, 0, 0}, {0, 3, 4}, 0, 0},
       kExchanged},
      {"a point on the other segment",
       Seg(1, 0, 0, 1, 0, 0),
       Seg(0, 0, 0, 4, 0, 0),
       {0, {1, 0, 0}, {1, 0, 0}, 0, 0.25},
       kExchanged | kSecondReversed},
      {"an end touching the other inside",
       Seg(0, 0, 0, 2, 0, 0),
       Seg(1, 0, 0, 1, 5, 0),
       {0, {1, 0, 0}, {1, 0, 0}, 0.5, 0},
       kAll},
      {"sharing an end",
       Seg(0, 0, 0, 1, 2, 3),
       Seg(1, 2, 3, 5, -1, 0),
       {0, {1, 2, 3}, {1, 2, 3}, 1, 0},
       kAll},
      // The closest points are the lines' own, formed as A + t*d.
      {"skew, a third of the way",
       Seg(0, 0, 0, 3, 0, 0),
       Seg(1, 1, 1, 1, -2, 1),
       {1, {1, 0, 0}, {1, 0, 1}, 0x1.5555555555555556p-2L, 0x1.5555555555555556p-2L},
       kNone},
  };
  for (const TDistanceRow& row : rows) {
    ExpectDistance(row, SegmentDistance);
    ExpectDistance(row, SegmentDistanceStepByStep);
  }
}

// 1e-2460 along one segment against an offset of 1e2460: the quotients
// a straight division would form overflow, yet the pair is within range.
TEST(SegmentDistance, TinyAgainstFar) {
  const TSegmentDistance r =
      SegmentDistance(Seg(0, 0, 0, 0, 0, 1e-2460L), Seg(1, 0, 1e2460L, 2, 0, 1e2460L));
  EXPECT_TRUE(SameBits(r.P, {0, 0, 1e-2460L})) << r;
  EXPECT_TRUE(SameBits(r.Q, {1, 0, 1e2460L})) << r;
  EXPECT_EQ(r.T, 1);
  EXPECT_EQ(r.S, 0);
  EXPECT_EQ(r.Distance, 1e2460L);
}

TEST(SegmentDistance, FaultsAsTheKernelRaisesThem) {
  const Extended big = 0x1p16383L;
  for (auto entry : {SegmentDistance, SegmentDistanceStepByStep}) {
    // The square of the length of a direction.
    EXPECT_THROW(entry(Seg(0, 0, 0, 1e3000L, 0, 0), Seg(0, 1, 0, 0, 2, 0)), EOverflow);
    // Every product is in range, the square of the distance is not.
    EXPECT_THROW(entry(Seg(0, 0, 0, 1, 0, 0), Seg(1e2500L, 0, 0, 1e2500L, 1, 0)), EOverflow);
    // A difference of two ends.
    EXPECT_THROW(entry(Seg(-big, 0, 0, big, 0, 0), Seg(0, 1, 0, 0, 2, 0)), EOverflow);
  }
}

TEST(AnswerDistance, ZeroAtTheAnswersPoint) {
  // A crossing whose 80-bit point is not on the first segment's rounded
  // line: the distance says 0 at Intersect's point all the same.
  const TSegment3 s1 = Seg(1, 1, 0, 6, 10, 0);
  const TSegment3 s2 = Seg(2, -1, 0, 2, 3, 0);
  const TIntersection answer = Intersect(s1, s2);
  ASSERT_EQ(answer.Kind, TIntersectionKind::Point);
  const TSegmentDistance r = AnswerDistance(s1, s2, answer);
  EXPECT_EQ(r.Distance, 0);
  EXPECT_TRUE(SameBits(r.P, {2, 0xb.333333333333334p-2L, 0})) << r;
  EXPECT_TRUE(SameBits(r.Q, r.P)) << r;
  // 0.2 and 0.95 along the segments, within rounding.
  EXPECT_NEAR(static_cast<double>(r.T), 0.2, 1e-15) << r;
  EXPECT_NEAR(static_cast<double>(r.S), 0.95, 1e-15) << r;
}

TEST(AnswerDistance, FirstEndOfACommonSegment) {
  const TSegment3 s1 = Seg(0, 0, 0, 4, 0, 0);
  const TSegment3 s2 = Seg(6, 0, 0, 2, 0, 0);
  const TSegmentDistance r = AnswerDistance(s1, s2, Intersect(s1, s2));
  EXPECT_TRUE(SameBits(r, {0, {2, 0, 0}, {2, 0, 0}, 0.5, 1})) << r;
}

TEST(AnswerDistance, EmptyAnswerIsComputed) {
  const TSegment3 s1 = Seg(0, 0, 0, 4, 0, 0);
  const TSegment3 s2 = Seg(1, 3, 4, 1, 6, 8);
  EXPECT_TRUE(
      SameBits(AnswerDistance(s1, s2, Intersect(s1, s2)), {5, {1, 0, 0}, {1, 3, 4}, 0.25, 0}));
}

}  // namespace
