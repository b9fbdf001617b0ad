#include "kernel/intersection.h"

#include <gtest/gtest.h>

#include "kernel_support.h"

namespace {

using enum TIntersectionCase;

TEST(Intersect, OneRecordPerCase) {
  const TRecordRow rows[] = {
      {"skew", Seg(0, 0, 0, 1, 0, 0), Seg(0, 1, 1, 0, 2, 1), Empty(Skew), kAll},
      {"distinct parallel", Seg(0, 0, 0, 1, 0, 0), Seg(0, 1, 0, 1, 1, 0), Empty(Parallel), kAll},
      {"crossing", Seg(0, 0, 0, 2, 0, 0), Seg(1, -1, 0, 1, 1, 0), PointOf(Crossing, {1, 0, 0}),
       kAll},
      {"meeting at an end", Seg(0, 0, 0, 1, 0, 0), Seg(1, 0, 0, 1, 1, 0),
       PointOf(Crossing, {1, 0, 0}), kAll},
      {"meeting at both starts", Seg(1, 1, 1, 2, 5, 3), Seg(1, 1, 1, 4, 1, 9),
       PointOf(Crossing, {1, 1, 1}), kAll},
      // Empty, yet the record keeps where the lines meet.
      {"lines meet beyond the second",
       Seg(0, 0, 0, 4, 0, 0),
       Seg(1, 1, 0, 1, 2, 0),
       {TIntersectionKind::Empty, Crossing, {1, 0, 0}, {}},
       kAll},
      {"lines meet beyond both",
       Seg(0, 0, 0, 1, 0, 0),
       Seg(3, 1, 0, 3, 2, 0),
       {TIntersectionKind::Empty, Crossing, {3, 0, 0}, {}},
       kAll},
      {"lines meet beyond the first",
       Seg(0, 0, 0, 1, 0, 0),
       Seg(2, -1, 0, 2, 1, 0),
       {TIntersectionKind::Empty, Crossing, {2, 0, 0}, {}},
       kAll},
      // The decision is asked in one order: a point off a line is collinear
      // with it as the first segment, and parallel to it as the second.
      {"first a point off the second's line", Seg(7, 7, 7, 7, 7, 7), Seg(0, 0, 1, 0, 1, 5),
       Empty(Collinear), kFirstReversed | kSecondReversed},
      {"second a point off the first's line", Seg(0, 0, 1, 0, 1, 5), Seg(7, 7, 7, 7, 7, 7),
       Empty(Parallel), kFirstReversed | kSecondReversed},
      {"collinear", Seg(0, 0, 0, 2, 0, 0), Seg(1, 0, 0, 3, 0, 0), SegmentOf({1, 0, 0}, {2, 0, 0}),
       kSecondReversed},
      // The point is built along the first segment: its last bit tells which.
      // A fused 9*t + 1 would end in ...333 the first way.
      {"inexact crossing", Seg(1, 1, 0, 6, 10, 0), Seg(2, -1, 0, 2, 3, 0),
       PointOf(Crossing, {2, 0xb.333333333333334p-2L, 0}), kNone},
      {"inexact crossing, exchanged", Seg(2, -1, 0, 2, 3, 0), Seg(1, 1, 0, 6, 10, 0),
       PointOf(Crossing, {2, 0xb.333333333333333p-2L, 0}), kNone},
  };
  for (const auto& row : rows) ExpectRecord(row, Intersect);
}

// A fault of any step passes out as EOverflow.
TEST(Intersect, FaultsOfEveryStep) {
  struct TFaultRow {
    const char* what;
    TSegment3 s1, s2;
  };
  const TFaultRow rows[] = {
      {"parallel test", Seg(0, 0, 0, 1e3000L, 0, 0), Seg(0, 0, 0, 0, 0, 1e3000L)},
      {"coplanar test", Seg(-1e4932L, 0, 0, -1e4932L, 1, 0), Seg(1e4932L, 0, 0, 1e4932L, 0, 1)},
      {"crossing solve", Seg(0, 0, 0, 1e-4000L, 1e-4000L, 0), Seg(1e4000L, 0, 0, 1e4000L, 1, 0)},
      {"crossing point", Seg(1e4932L, 0, 0, 1.1e4932L, 1, 0),
       Seg(1.1e4932L, 3, 0, 1.15e4932L, 2.5L, 0)},
      {"overlap", Seg(0, 0, 0, 1e3000L, 0, 0), Seg(0, 0, 0, 2e3000L, 0, 0)},
  };
  for (const auto& row : rows) EXPECT_THROW(Intersect(row.s1, row.s2), EOverflow) << row.what;
}

}  // namespace
