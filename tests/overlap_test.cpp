#include "kernel/reference/overlap.h"

#include <gtest/gtest.h>

#include "kernel/intersection.h"
#include "kernel/relations.h"
#include "kernel_support.h"

namespace {

using enum TIntersectionCase;

const TIntersection kEmpty = Empty(Collinear);

TIntersection Point(Extended x, Extended y, Extended z) { return PointOf(Collinear, {x, y, z}); }

TIntersection Collinear1(const TSegment3& s1, const TSegment3& s2) {
  EXPECT_TRUE(AreCollinear(s1, s2));
  return CollinearIntersection(s1, s2);
}

// Every row also through the whole decision, which must hand a collinear pair
// to the overlap and return its record unchanged.
void ExpectOverlap(const TRecordRow& row) {
  ExpectRecord(row, Collinear1);
  ExpectRecord(row, Intersect);
}

TEST(CollinearIntersection, DecisionTable) {
  const TRecordRow rows[] = {
      {"apart", Seg(0, 0, 0, 4, 0, 0), Seg(6, 0, 0, 9, 0, 0), kEmpty, kAll},
      {"touching", Seg(0, 0, 0, 4, 0, 0), Seg(4, 0, 0, 9, 0, 0), Point(4, 0, 0), kAll},
      {"common start, apart", Seg(4, 0, 0, 9, 0, 0), Seg(4, 0, 0, 0, 0, 0), Point(4, 0, 0), kAll},
      {"partial", Seg(0, 0, 0, 6, 0, 0), Seg(4, 0, 0, 9, 0, 0), SegmentOf({4, 0, 0}, {6, 0, 0}),
       kExchanged | kSecondReversed},
      {"partial, first reversed", Seg(6, 0, 0, 0, 0, 0), Seg(4, 0, 0, 9, 0, 0),
       SegmentOf({6, 0, 0}, {4, 0, 0}), kSecondReversed},
      {"inside", Seg(0, 0, 0, 9, 0, 0), Seg(2, 0, 0, 5, 0, 0), SegmentOf({2, 0, 0}, {5, 0, 0}),
       kExchanged | kSecondReversed},
      {"inside, sharing the far end", Seg(0, 0, 0, 9, 0, 0), Seg(5, 0, 0, 9, 0, 0),
       SegmentOf({5, 0, 0}, {9, 0, 0}), kExchanged | kSecondReversed},
      {"identical", Seg(1, 2, 3, 4, 5, 6), Seg(1, 2, 3, 4, 5, 6), SegmentOf({1, 2, 3}, {4, 5, 6}),
       kExchanged | kSecondReversed},
      {"common start, second shorter", Seg(0, 0, 0, 9, 0, 0), Seg(0, 0, 0, 5, 0, 0),
       SegmentOf({0, 0, 0}, {5, 0, 0}), kExchanged | kSecondReversed},
      {"common start, opposite ways", Seg(0, 0, 0, 5, 0, 0), Seg(0, 0, 0, -3, 0, 0), Point(0, 0, 0),
       kAll},
      {"diagonal, partial", Seg(0, 0, 0, 3, 6, 6), Seg(1, 2, 2, 5, 10, 10),
       SegmentOf({1, 2, 2}, {3, 6, 6}), kExchanged | kSecondReversed},
      {"non-integer ends", Seg(0.5L, 0, 0, 2.75L, 0, 0), Seg(-1, 0, 0, 1.25L, 0, 0),
       SegmentOf({0.5L, 0, 0}, {1.25L, 0, 0}), kExchanged | kSecondReversed},
      // A second segment of zero length on the first's line: one point
      // wherever it lies on the first segment. Exchanged, the first has zero
      // length, and the same point must come out.
      {"point behind", Seg(0, 0, 0, 4, 0, 0), Seg(-1, 0, 0, -1, 0, 0), kEmpty, kAll},
      {"point beyond", Seg(0, 0, 0, 4, 0, 0), Seg(5, 0, 0, 5, 0, 0), kEmpty, kAll},
      {"point at the end", Seg(0, 0, 0, 4, 0, 0), Seg(4, 0, 0, 4, 0, 0), Point(4, 0, 0), kAll},
      {"point inside", Seg(0, 0, 0, 4, 0, 0), Seg(2, 0, 0, 2, 0, 0), Point(2, 0, 0), kAll},
      {"point at the start", Seg(0, 0, 0, 4, 0, 0), Seg(0, 0, 0, 0, 0, 0), Point(0, 0, 0), kAll},
      {"point inside, diagonal", Seg(3, 6, 6, -1, -2, -2), Seg(1, 2, 2, 1, 2, 2), Point(1, 2, 2),
       kAll},
      // Off the line, the exchanged pair is not collinear at all.
      {"first a point off the line", Seg(0, 1, 0, 0, 1, 0), Seg(0, 0, 0, 4, 0, 0), kEmpty,
       kFirstReversed | kSecondReversed},
      {"two equal points", Seg(1, 2, 3, 1, 2, 3), Seg(1, 2, 3, 1, 2, 3), Point(1, 2, 3), kAll},
      {"two points apart", Seg(1, 2, 3, 1, 2, 3), Seg(1, 2, 4, 1, 2, 4), kEmpty, kAll},
  };
  for (const auto& row : rows) ExpectOverlap(row);
}

// Equal ends that differ only in the sign of a zero are one point: the first.
TEST(CollinearIntersection, EndsEqualUpToTheSignOfZeroAreOnePoint) {
  const TRecordRow row{"inside", Seg(-1, 0, 0, 4, 0, 0), Seg(-0.0L, 0, 0, 0, 0, 0),
                       Point(-0.0L, 0, 0), kExchanged | kFirstReversed};
  ExpectOverlap(row);
}

TEST(CollinearIntersection, OverflowIsAFault) {
  const TSegment3 s1 = Seg(0, 0, 0, 1e3000L, 0, 0), s2 = Seg(0, 0, 0, 2e3000L, 0, 0);
  ASSERT_TRUE(AreCollinear(s1, s2));
  EXPECT_THROW(CollinearIntersection(s1, s2), EOverflow);
}

// Segments that share one end exactly: the two lengths compared are equal
// to the last bit, so the shared point is found even with inexact lengths.
TEST(CollinearIntersection, SharedEndIsFoundAtAnyScale) {
  const TPoint3 a{0.1L, 0.2L, 0.3L}, b{0.7L, 1.4L, 2.1L};
  const TPoint3 c{b.X + (b.X - a.X), b.Y + (b.Y - a.Y), b.Z + (b.Z - a.Z)};
  const TSegment3 s1{a, b}, s2{b, c};
  if (!AreCollinear(s1, s2)) GTEST_SKIP() << "rounding left these three points off one line";
  EXPECT_TRUE(SameBits(CollinearIntersection(s1, s2), PointOf(Collinear, b)));
}

}  // namespace
