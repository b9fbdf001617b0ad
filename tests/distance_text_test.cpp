// The distance in words, beside the answer it goes with.
#include "command/distance_text.h"

#include <string>

#include <gtest/gtest.h>

#include "kernel/intersection.h"
#include "separator_scope.h"

namespace {

TSegment3 Seg(Extended ax, Extended ay, Extended az, Extended bx, Extended by, Extended bz) {
  return {{ax, ay, az}, {bx, by, bz}};
}

TEST(DistanceText, ThePhraseForEachAnswer) {
  // The scope has to be alive while the texts are built, since the expected numbers are written
  // with a dot.
  const TSeparatorScope dot('.');
  struct TRow {
    const char* what;
    TSegment3 s1, s2;
    const char* text;
  };
  // The third row's gap is the root of 1 + 1: to 15 digits 1.41421356237310, printed without its
  // last zero.
  const TRow rows[] = {
      {"skew", Seg(0, 0, 0, 1, 0, 0), Seg(0, 0, 0.5L, 0, 1, 0.5L),
       "расстояние 0.5 между (0;0;0) и (0;0;0.5)"},
      {"apart on one line", Seg(0, 0, 0, 1, 0, 0), Seg(3, 0, 0, 2, 0, 0),
       "расстояние 1 между (1;0;0) и (2;0;0)"},
      {"an irrational distance", Seg(0, 0, 0, 1, 0, 0), Seg(2, 1, 0, 2, 5, 0),
       "расстояние 1.4142135623731 между (1;0;0) и (2;1;0)"},
      // Meeting: 0 at the answer's point, or at the first end of the common part.
      {"crossing", Seg(0, 0, 0, 2, 0, 0), Seg(1, -1, 0, 1, 1, 0),
       "расстояние 0 между (1;0;0) и (1;0;0)"},
      {"overlapping", Seg(0, 0, 0, 4, 0, 0), Seg(6, 0, 0, 2, 0, 0),
       "расстояние 0 между (2;0;0) и (2;0;0)"},
  };
  for (const TRow& row : rows) {
    const TIntersection answer = Intersect(row.s1, row.s2);
    // The same answer goes to both calls: a distance of 0 reads as a meeting only when the answer
    // is not Empty.
    EXPECT_EQ(DistanceText(AnswerDistance(row.s1, row.s2, answer), answer), row.text) << row.what;
  }
}

TEST(DistanceText, ZeroWithoutAMeetingIsCloserThanTheArithmeticTells) {
  const TSeparatorScope dot('.');
  // Apart by 2^-16000: the square of the gap is below the 80-bit range.
  const TSegment3 s1 = Seg(0, 0, 0, 1, 0, 0);
  // 2^-16000 itself fits an 80-bit denormal, which go down to 2^-16445, but its square, 2^-32000,
  // rounds to 0.
  const TSegment3 s2 = Seg(0.5L, 0x1p-16000L, -1, 0.5L, 0x1p-16000L, 1);
  const TIntersection answer = Intersect(s1, s2);
  // This and the zero distance are the case's preconditions; if either failed, the wording below
  // would prove nothing.
  ASSERT_EQ(answer.Kind, TIntersectionKind::Empty);
  const TSegmentDistance d = AnswerDistance(s1, s2, answer);
  ASSERT_EQ(d.Distance, 0);
  const std::string text = DistanceText(d, answer);
  // Searching back from position 0 can match only at the start, so the tiny y of the second point
  // stays unchecked.
  EXPECT_EQ(text.rfind("отрезки ближе, чем различает арифметика: между (0.5;0;0) и (0.5;", 0), 0u)
      << text;
}

TEST(DistanceText, TheLocalesSeparator) {
  const TSeparatorScope comma(',');
  // The phrase takes numbers and points already written as text, so the commas here come from the
  // arguments.
  EXPECT_EQ(DistancePhrase("0,5", "(0;0;0)", "(0;0;0,5)"),
            "расстояние 0,5 между (0;0;0) и (0;0;0,5)");
  const TSegment3 s1 = Seg(0, 0, 0, 1, 0, 0), s2 = Seg(0, 0, 0.25L, 0, 1, 0.25L);
  const TIntersection answer = Intersect(s1, s2);
  EXPECT_EQ(DistanceText(AnswerDistance(s1, s2, answer), answer),
            "расстояние 0,25 между (0;0;0) и (0;0;0,25)");
}

}  // namespace
