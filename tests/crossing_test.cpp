#include "kernel/reference/crossing.h"

#include <gtest/gtest.h>

#include "kernel/reference/plane_relations.h"
#include "kernel_support.h"

namespace {

struct TCrossingRow {
  const char* what;
  TSegment3 s1, s2;
  TPoint3 point;
  bool onBoth;
};

TEST(CrossingPoint, PivotsAndPoints) {
  const TCrossingRow rows[] = {
      {"X/Y pivot", Seg(0, 0, 0, 2, 2, 0), Seg(0, 2, 0, 2, 0, 0), {1, 1, 0}, true},
      {"X/Y pivot, plane z=5", Seg(0, 0, 5, 2, 2, 5), Seg(0, 2, 5, 2, 0, 5), {1, 1, 5}, true},
      {"X/Z pivot, plane y=4", Seg(0, 4, 0, 2, 4, 2), Seg(0, 4, 2, 2, 4, 0), {1, 4, 1}, true},
      {"Y/Z pivot, plane x=3", Seg(3, 0, 0, 3, 2, 2), Seg(3, 0, 2, 3, 2, 0), {3, 1, 1}, true},
      {"d1 along Z: X/Z pivot", Seg(0, 0, 0, 0, 0, 4), Seg(-1, 0, 1, 1, 0, 3), {0, 0, 2}, true},
      // A minor of -4e-30 still wins over the X/Z minor of -8.
      {"tiny X/Y minor",
       Seg(-1, -1e-30L, -1, 1, 1e-30L, 1),
       Seg(-1, 0, 1, 1, 0, -1),
       {0, 0, 0},
       true},
      {"common start", Seg(1, 2, 3, 4, 4, 4), Seg(1, 2, 3, 0, 7, 1), {1, 2, 3}, true},
      {"meeting at ends", Seg(0, 0, 0, 1, 0, 0), Seg(1, 0, 0, 1, 1, 0), {1, 0, 0}, true},
      // t = 3, s = -1: the point of the lines, on neither segment.
      {"beyond both ends", Seg(0, 0, 0, 1, 0, 0), Seg(3, 1, 0, 3, 2, 0), {3, 0, 0}, false},
      {"beyond the second only", Seg(0, 0, 0, 4, 0, 0), Seg(1, 1, 0, 1, 2, 0), {1, 0, 0}, false},
      {"beyond the first only", Seg(0, 0, 0, 1, 0, 0), Seg(2, -1, 0, 2, 1, 0), {2, 0, 0}, false},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(AreCrossing(row.s1, row.s2)) << row.what;
    const TCrossing c = LocateCrossing(row.s1, row.s2);
    EXPECT_EQ(c.Point.X, row.point.X) << row.what;
    EXPECT_EQ(c.Point.Y, row.point.Y) << row.what;
    EXPECT_EQ(c.Point.Z, row.point.Z) << row.what;
    EXPECT_EQ(c.OnBothSegments, row.onBoth) << row.what;
    EXPECT_TRUE(SameBits(CrossingPoint(row.s1, row.s2), c.Point)) << row.what;
  }
}

// The point lies on the first segment's line at t: neither snapped to an end
// nor fused into a multiply-add.
TEST(CrossingPoint, BuiltFromTheFirstSegment) {
  const TSegment3 s1 = Seg(1, 1, 0, 6, 10, 0), s2 = Seg(2, -1, 0, 2, 3, 0);
  // t rounds from 1/5; 9*t + 1 rounded twice. A fused 9*t + 1 would end in ...333.
  const TPoint3 p = CrossingPoint(s1, s2);
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.Y, 0xb.333333333333334p-2L);
  EXPECT_EQ(p.Z, 0);
  // Exchanged, the point lies on the other line and its last bit differs.
  EXPECT_EQ(CrossingPoint(s2, s1).Y, 0xb.333333333333333p-2L);
}

TEST(CrossingPoint, AFailedSolveRaisesOverflow) {
  // Crossing, but t = w.X / d1.X overflows.
  const TSegment3 s1 = Seg(0, 0, 0, 1e-4000L, 1e-4000L, 0);
  const TSegment3 s2 = Seg(1e4000L, 0, 0, 1e4000L, 1, 0);
  ASSERT_TRUE(AreCrossing(s1, s2));
  EXPECT_THROW(CrossingPoint(s1, s2), EOverflow);
  // The solve succeeds (t = 2), but the point, x = 1.2e4932, is out of range.
  const TSegment3 s3 = Seg(1e4932L, 0, 0, 1.1e4932L, 1, 0);
  const TSegment3 s4 = Seg(1.1e4932L, 3, 0, 1.15e4932L, 2.5L, 0);
  ASSERT_TRUE(AreCrossing(s3, s4));
  EXPECT_THROW(CrossingPoint(s3, s4), EOverflow);
}

struct TSolveRow {
  const char* what;
  Extended a11, a12, a21, a22, b1, b2;
  bool result;
  Extended t, s;  // expected outputs, starting from the sentinel
};

TEST(Solve2x2, WritesOnlyWhatItComputed) {
  const Extended k = -7;  // sentinel: "untouched"
  const TSolveRow rows[] = {
      {"solves", 2, -2, 2, 2, 0, 2, true, 0.5L, 0.5L},
      {"D = 0: division by zero", 1, 2, 2, 4, 1, 1, false, k, k},
      {"D = 0 and numerator 0: invalid", 1, 2, 2, 4, 0, 0, false, k, k},
      {"t overflows", 1e-4000L, 0, 0, 1, 1e4000L, 0, false, k, k},
      {"D overflows", 1e4000L, 0, 0, 1e4000L, 1, 1, false, k, k},
      {"s overflows after t", 1e4000L, 0, 0, 1, 1, 1e4000L, false, 1 / 1e4000L, k},
  };
  for (const auto& row : rows) {
    Extended t = k, s = k;
    EXPECT_EQ(Solve2x2(row.a11, row.a12, row.a21, row.a22, row.b1, row.b2, t, s), row.result)
        << row.what;
    EXPECT_EQ(t, row.t) << row.what;
    EXPECT_EQ(s, row.s) << row.what;
  }
}

}  // namespace
