#include "kernel/relations.h"

#include <gtest/gtest.h>

#include "kernel/reference/plane_relations.h"
#include "kernel_support.h"

namespace {

struct TRelationRow {
  TSegment3 s1, s2;
  bool parallel, coplanar, collinear, crossing;
};

void ExpectRelations(const TRelationRow& row, const char* what) {
  EXPECT_EQ(AreParallel(row.s1, row.s2), row.parallel) << what;
  EXPECT_EQ(AreCoplanar(row.s1, row.s2), row.coplanar) << what;
  EXPECT_EQ(AreCollinear(row.s1, row.s2), row.collinear) << what;
  EXPECT_EQ(AreCrossing(row.s1, row.s2), row.crossing) << what;
  // Parallelism ignores argument order and direction.
  for (const TSegment3& a : {row.s1, Reversed(row.s1)})
    for (const TSegment3& b : {row.s2, Reversed(row.s2)}) {
      EXPECT_EQ(AreParallel(a, b), row.parallel) << what;
      EXPECT_EQ(AreParallel(b, a), row.parallel) << what;
    }
}

TEST(Relations, SmallIntegerPairs) {
  const TRelationRow rows[] = {
      {Seg(0, 0, 0, 1, 1, 1), Seg(2, 2, 2, 3, 3, 3), true, true, true, false},
      {Seg(0, 0, 0, 1, 1, 1), Seg(3, 3, 3, 2, 2, 2), true, true, true, false},
      {Seg(0, 0, 0, 1, 0, 0), Seg(0, 1, 0, 1, 1, 0), true, true, false, false},
      {Seg(0, 0, 0, 1, 0, 0), Seg(0, 0, 1, 0, 1, 1), false, false, false, false},
      {Seg(0, 0, 0, 2, 0, 0), Seg(1, -1, 0, 1, 1, 0), false, true, false, true},
      {Seg(0, 0, 0, 1, 0, 0), Seg(5, 1, 0, 5, 2, 0), false, true, false, true},
      {Seg(7, 7, 7, 7, 7, 7), Seg(0, 0, 1, 0, 1, 5), true, true, true, false},
      {Seg(0, 0, 1, 0, 1, 5), Seg(7, 7, 7, 7, 7, 7), true, true, false, false},
      {Seg(0, 0, 0, 1, 1, 1), Seg(2, 2, 2, 2, 2, 2), true, true, true, false},
      {Seg(1, 1, 1, 2, 3, 4), Seg(1, 1, 1, 0, 5, -2), false, true, false, true},
      {Seg(1, 1, 1, 2, 3, 4), Seg(1, 1, 1, 3, 5, 7), true, true, true, false},
      // Both of zero length, apart.
      {Seg(1, 2, 3, 1, 2, 3), Seg(4, 5, 6, 4, 5, 6), true, true, true, false},
      // Equal starts, not parallel: coplanar and crossing.
      {Seg(1, 1, 1, 2, 5, 3), Seg(1, 1, 1, 4, 1, 9), false, true, false, true},
  };
  for (size_t i = 0; i < std::size(rows); ++i) ExpectRelations(rows[i], std::to_string(i).c_str());
}

TEST(Relations, NoTolerance) {
  const TSegment3 s1 = Seg(0, 0, 0, 1, 1, 1), s2 = Seg(0, 0, 0, 1, 1, 1.000000000000001L);
  EXPECT_FALSE(AreParallel(s1, s2));
  EXPECT_FALSE(AreCollinear(s1, s2));
  EXPECT_TRUE(AreCoplanar(s1, s2));
  EXPECT_TRUE(AreCrossing(s1, s2));
}

TEST(Relations, EarlyExitsAvoidFaults) {
  // c1 = 1e3000 decides; c2 = 1e3000 * 1e3000 is never formed.
  EXPECT_FALSE(AreParallel(Seg(0, 0, 0, 1e3000L, 1, 0), Seg(0, 0, 0, 0, 0, 1e3000L)));
  // Here c1 is 0 and c2 overflows.
  EXPECT_THROW(AreParallel(Seg(0, 0, 0, 1e3000L, 0, 0), Seg(0, 0, 0, 0, 0, 1e3000L)), EOverflow);
  // Not parallel, so the second test's w = A2 - A1, which overflows, is never formed.
  EXPECT_FALSE(
      AreCollinear(Seg(-1e4932L, 0, 0, -1e4932L, 1, 0), Seg(1e4932L, 0, 0, 1e4932L, 0, 1)));
  // Parallel, so coplanarity is never asked and w's overflow never happens.
  EXPECT_FALSE(AreCrossing(Seg(-1e4932L, 0, 0, -1e4932L, 1, 0), Seg(1e4932L, 0, 0, 1e4932L, 1, 0)));
  EXPECT_THROW(AreCoplanar(Seg(-1e4932L, 0, 0, -1e4932L, 1, 0), Seg(1e4932L, 0, 0, 1e4932L, 1, 0)),
               EOverflow);
}

}  // namespace
