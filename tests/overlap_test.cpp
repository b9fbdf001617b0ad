#include "kernel/overlap.h"

#include <gtest/gtest.h>

#include "kernel/relations.h"
#include "kernel/result_lines.h"
#include "test_support.h"

namespace {

const std::string kEmpty = "Пересечение пусто.";

std::string Point(Extended x, Extended y, Extended z) { return PointLine({x, y, z}); }

std::string Segment(TPoint3 p, TPoint3 q) {
  return "Пересечение представляет отрезок с концами " + PointToText(p) + " и " + PointToText(q);
}

bool IsZeroLength(const TSegment3& s) {
  return s.A.X == s.B.X && s.A.Y == s.B.Y && s.A.Z == s.B.Z;
}

std::string Overlap(const TSegment3& s1, const TSegment3& s2) {
  TRecordedLines lines;
  CollinearOverlap(s1, s2, lines);
  EXPECT_EQ(lines.lines.size(), 1u);
  return lines.lines.empty() ? std::string() : lines.lines.back();
}

struct TOverlapRow {
  const char* what;
  TSegment3 s1, s2;
  std::string line;
};

// Runs a row, and for two segments of non-zero length also with the second
// reversed, which never changes the line.
void ExpectOverlap(const TOverlapRow& row) {
  ASSERT_TRUE(AreCollinear(row.s1, row.s2)) << row.what;
  EXPECT_EQ(Overlap(row.s1, row.s2), row.line) << row.what;
  if (!IsZeroLength(row.s1) && !IsZeroLength(row.s2)) {
    EXPECT_EQ(Overlap(row.s1, Reversed(row.s2)), row.line) << row.what << ", second reversed";
  }
}

TEST(CollinearOverlap, DecisionTable) {
  TSeparatorScope point('.');
  const TOverlapRow rows[] = {
      {"apart", Seg(0, 0, 0, 4, 0, 0), Seg(6, 0, 0, 9, 0, 0), kEmpty},
      {"apart, other order", Seg(6, 0, 0, 9, 0, 0), Seg(0, 0, 0, 4, 0, 0), kEmpty},
      {"touching", Seg(0, 0, 0, 4, 0, 0), Seg(4, 0, 0, 9, 0, 0), Point(4, 0, 0)},
      {"touching, other order", Seg(4, 0, 0, 9, 0, 0), Seg(0, 0, 0, 4, 0, 0), Point(4, 0, 0)},
      {"common start, apart", Seg(4, 0, 0, 9, 0, 0), Seg(4, 0, 0, 0, 0, 0), Point(4, 0, 0)},
      {"common end, apart", Seg(0, 0, 0, 4, 0, 0), Seg(9, 0, 0, 4, 0, 0), Point(4, 0, 0)},
      {"partial", Seg(0, 0, 0, 6, 0, 0), Seg(4, 0, 0, 9, 0, 0), Segment({4, 0, 0}, {6, 0, 0})},
      {"partial, first reversed", Seg(6, 0, 0, 0, 0, 0), Seg(4, 0, 0, 9, 0, 0),
       Segment({6, 0, 0}, {4, 0, 0})},
      {"inside", Seg(0, 0, 0, 9, 0, 0), Seg(2, 0, 0, 5, 0, 0), Segment({2, 0, 0}, {5, 0, 0})},
      {"inside, other order", Seg(2, 0, 0, 5, 0, 0), Seg(0, 0, 0, 9, 0, 0),
       Segment({2, 0, 0}, {5, 0, 0})},
      {"inside, sharing the far end", Seg(0, 0, 0, 9, 0, 0), Seg(5, 0, 0, 9, 0, 0),
       Segment({5, 0, 0}, {9, 0, 0})},
      {"identical", Seg(1, 2, 3, 4, 5, 6), Seg(1, 2, 3, 4, 5, 6), Segment({1, 2, 3}, {4, 5, 6})},
      {"common start, second shorter", Seg(0, 0, 0, 9, 0, 0), Seg(0, 0, 0, 5, 0, 0),
       Segment({0, 0, 0}, {5, 0, 0})},
      {"common start, first shorter", Seg(0, 0, 0, 5, 0, 0), Seg(0, 0, 0, 9, 0, 0),
       Segment({0, 0, 0}, {5, 0, 0})},
      {"common start, opposite ways", Seg(0, 0, 0, 5, 0, 0), Seg(0, 0, 0, -3, 0, 0),
       Point(0, 0, 0)},
      {"diagonal, partial", Seg(0, 0, 0, 3, 6, 6), Seg(1, 2, 2, 5, 10, 10),
       Segment({1, 2, 2}, {3, 6, 6})},
      {"non-integer ends", Seg(0.5L, 0, 0, 2.75L, 0, 0), Seg(-1, 0, 0, 1.25L, 0, 0),
       Segment({0.5L, 0, 0}, {1.25L, 0, 0})},
      // A second segment of zero length on the first's line: a point line
      // wherever it lies on the first segment.
      {"point behind", Seg(0, 0, 0, 4, 0, 0), Seg(-1, 0, 0, -1, 0, 0), kEmpty},
      {"point beyond", Seg(0, 0, 0, 4, 0, 0), Seg(5, 0, 0, 5, 0, 0), kEmpty},
      {"point at the end", Seg(0, 0, 0, 4, 0, 0), Seg(4, 0, 0, 4, 0, 0), Point(4, 0, 0)},
      {"point inside", Seg(0, 0, 0, 4, 0, 0), Seg(2, 0, 0, 2, 0, 0), Point(2, 0, 0)},
      {"point at the start", Seg(0, 0, 0, 4, 0, 0), Seg(0, 0, 0, 0, 0, 0), Point(0, 0, 0)},
      // A first segment of zero length: placed along the second segment.
      {"first a point inside", Seg(2, 0, 0, 2, 0, 0), Seg(0, 0, 0, 4, 0, 0), Point(2, 0, 0)},
      {"first a point inside, second reversed", Seg(2, 0, 0, 2, 0, 0), Seg(4, 0, 0, 0, 0, 0),
       Point(2, 0, 0)},
      {"first a point at the second's end", Seg(4, 0, 0, 4, 0, 0), Seg(0, 0, 0, 4, 0, 0),
       Point(4, 0, 0)},
      {"first a point at the second's start", Seg(0, 0, 0, 0, 0, 0), Seg(0, 0, 0, 4, 0, 0),
       Point(0, 0, 0)},
      {"first a point beyond", Seg(5, 0, 0, 5, 0, 0), Seg(0, 0, 0, 4, 0, 0), kEmpty},
      {"first a point behind", Seg(-1, 0, 0, -1, 0, 0), Seg(0, 0, 0, 4, 0, 0), kEmpty},
      {"first a point off the line", Seg(0, 1, 0, 0, 1, 0), Seg(0, 0, 0, 4, 0, 0), kEmpty},
      {"first a point inside, diagonal", Seg(1, 2, 2, 1, 2, 2), Seg(3, 6, 6, -1, -2, -2),
       Point(1, 2, 2)},
      {"two equal points", Seg(1, 2, 3, 1, 2, 3), Seg(1, 2, 3, 1, 2, 3), Point(1, 2, 3)},
      {"two points apart", Seg(1, 2, 3, 1, 2, 3), Seg(1, 2, 4, 1, 2, 4), kEmpty},
  };
  for (const auto& row : rows) ExpectOverlap(row);
}

TEST(CollinearOverlap, AppendsOneLineAfterWhatIsThere) {
  TRecordedLines lines;
  lines.Add("earlier");
  CollinearOverlap(Seg(0, 0, 0, 4, 0, 0), Seg(6, 0, 0, 9, 0, 0), lines);
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"earlier", kEmpty}));
}

TEST(CollinearOverlap, OverflowAppendsNothing) {
  const TSegment3 s1 = Seg(0, 0, 0, 1e3000L, 0, 0), s2 = Seg(0, 0, 0, 2e3000L, 0, 0);
  ASSERT_TRUE(AreCollinear(s1, s2));
  TRecordedLines lines;
  EXPECT_THROW(CollinearOverlap(s1, s2, lines), EOverflow);
  EXPECT_TRUE(lines.lines.empty());
}

// Segments that share one end exactly: the two lengths compared are equal
// to the last bit, so the shared point is found even with inexact lengths.
TEST(CollinearOverlap, SharedEndIsFoundAtAnyScale) {
  TSeparatorScope point('.');
  const TPoint3 a{0.1L, 0.2L, 0.3L}, b{0.7L, 1.4L, 2.1L};
  const TPoint3 c{b.X + (b.X - a.X), b.Y + (b.Y - a.Y), b.Z + (b.Z - a.Z)};
  const TSegment3 s1{a, b}, s2{b, c};
  if (!AreCollinear(s1, s2)) GTEST_SKIP() << "rounding left these three points off one line";
  EXPECT_EQ(Overlap(s1, s2), PointLine(b));
}

}  // namespace
