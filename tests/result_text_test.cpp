/*
 * Pins the exact Russian text that a point or an intersection record turns into, down to the full
 * stop and the missing space before a bracket. Most records are written by hand; the last tests
 * compute them from pairs of segments on one line. The decimal separator is state shared by all
 * the formatting, so each test that compares text first sets it through a TSeparatorScope.
 */
#include "command/result_text.h"

#include <string>

#include <gtest/gtest.h>

#include "kernel/intersection.h"
#include "kernel/reference/overlap.h"
#include "kernel_support.h"
#include "numbers/faults.h"
#include "separator_scope.h"

namespace {

using enum TIntersectionCase;

// Fifteen significant digits are kept, so 2/3 ends in 7 by rounding, and a negative zero loses its
// sign. Coordinates are parted by semicolons, which keeps the text readable when the comma is the
// decimal separator.
TEST(PointToText, JoinsTheCoordinateTexts) {
  TSeparatorScope point('.');
  EXPECT_EQ(PointToText({0, 0, 0}), "(0;0;0)");
  EXPECT_EQ(PointToText({-0.0L, 0, 0}), "(0;0;0)");
  EXPECT_EQ(PointToText({1.5L, -2, 0.25L}), "(1.5;-2;0.25)");
  EXPECT_EQ(PointToText({1.0L / 3, 2.0L / 3, 0}), "(0.333333333333333;0.666666666666667;0)");
  // Opened while the first scope is still alive: the newer one takes effect, and the two end in
  // reverse order when the test returns.
  TSeparatorScope comma(',');
  EXPECT_EQ(PointToText({1.5L, -2, 0.25L}), "(1,5;-2;0,25)");
}

// The kind picks the wording, and the case matters only for an empty result: Collinear ends with a
// full stop, while Skew, Parallel and Crossing do not.
TEST(ResultLine, OneTextPerKindAndCase) {
  TSeparatorScope point('.');
  struct TRow {
    TIntersection result;
    const char* line;
  };
  const TRow rows[] = {
      {Empty(Collinear), "Пересечение пусто."},
      {Empty(Skew), "Пересечение пусто"},
      {Empty(Parallel), "Пересечение пусто"},
      // The lines' meeting point is the record's, not the line's.
      {{TIntersectionKind::Empty, Crossing, {3, 0, 0}, {}}, "Пересечение пусто"},
      {PointOf(Crossing, {1, 0, 0}), "Пересечение состоит из одной точки(1;0;0)"},
      {PointOf(Collinear, {-0.5L, 1e20L, 0}), "Пересечение состоит из одной точки(-0.5;1E20;0)"},
      {SegmentOf({4, 0, 0}, {6, 0.25L, -1}),
       "Пересечение представляет отрезок с концами (4;0;0) и (6;0.25;-1)"},
  };
  for (const auto& row : rows) EXPECT_EQ(ResultLine(row.result), row.line) << row.result;
}

// The batch tool's appends: after what is there, with or without the
// newline; the longest coordinates on a segment line fill the line's room.
TEST(ResultLine, AppendsAfterWhatIsThereWithOrWithoutTheNewline) {
  TSeparatorScope comma(',');
  const Extended far = -1.23456789012345E-4000L;
  // Sixteen digits, one more than the text keeps, so it comes out as -123456789012346.
  const Extended wide = -123456789012345.5L;
  const std::string segment =
      "Пересечение представляет отрезок с концами "
      "(-1,23456789012345E-4000;-1,23456789012345E-4000;-123456789012346) и "
      "(-123456789012346;-1,23456789012345E-4000;-1,23456789012345E-4000)";
  struct TRow {
    TIntersection result;
    std::string line;
  };
  const TRow rows[] = {
      {SegmentOf({far, far, wide}, {wide, far, far}), segment},
      {PointOf(Crossing, {0.5L, -7, 1e-7L}), "Пересечение состоит из одной точки(0,5;-7;1E-7)"},
      {Empty(Collinear), "Пересечение пусто."},
      {Empty(Skew), "Пересечение пусто"}};
  for (const auto& row : rows) {
    std::string out = "earlier\n";
    AppendResultLine(row.result, out);
    EXPECT_EQ(out, "earlier\n" + row.line);
    // Starts afresh, since the first append left its line in the string.
    out = "earlier\n";
    AppendResultLineAndNewline(row.result, out);
    EXPECT_EQ(out, "earlier\n" + row.line + "\n");
  }
}

// The overlap in words: the step-by-step decision's record and the one pass's
// both give the collinear pair the line written here.
TEST(CollinearIntersection, TheOverlapInWords) {
  TSeparatorScope point('.');
  struct TRow {
    TSegment3 s1, s2;
    const char* line;
  };
  // In the third row the first segment runs from 6 to 0 and the second covers 4 to 9. They share 4
  // to 6, and the ends are named in the first segment's direction: 6, then 4.
  const TRow rows[] = {
      {Seg(0, 0, 0, 4, 0, 0), Seg(6, 0, 0, 9, 0, 0), "Пересечение пусто."},
      {Seg(0, 0, 0, 4, 0, 0), Seg(9, 0, 0, 4, 0, 0), "Пересечение состоит из одной точки(4;0;0)"},
      {Seg(6, 0, 0, 0, 0, 0), Seg(4, 0, 0, 9, 0, 0),
       "Пересечение представляет отрезок с концами (6;0;0) и (4;0;0)"},
      // A second segment of zero length inside the first: its one point.
      {Seg(0, 0, 0, 4, 0, 0), Seg(2, 0, 0, 2, 0, 0), "Пересечение состоит из одной точки(2;0;0)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ResultLine(CollinearIntersection(row.s1, row.s2)), row.line);
    EXPECT_EQ(ResultLine(Intersect(row.s1, row.s2)), row.line);
  }
}

// The ends themselves fit the extended type, whose limit is near 1e4932, but a product of two such
// coordinates would be about 1e6000.
TEST(CollinearIntersection, OverflowRaises) {
  EXPECT_THROW(CollinearIntersection(Seg(0, 0, 0, 1e3000L, 0, 0), Seg(0, 0, 0, 2e3000L, 0, 0)),
               EOverflow);
}

}  // namespace
