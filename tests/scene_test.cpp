// The view's geometry without a window: the fit, the projection to pixels,
// clipping, ticks, texts kept apart, and what is drawn for each kind of answer.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/clip.h"
#include "scene/labels.h"
#include "scene/picture.h"
#include "scene/projector.h"
#include "scene/ticks.h"
#include "separator_scope.h"

namespace {

// The first segment along x, the second across it at x = 1: they cross at (1, 0, 0).
const std::vector<TPoint3> kCrossingEnds = {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}};

constexpr int kWidth = 400, kHeight = 300, kMargin = 50;

TEST(SceneFitTest, BoxOfAFlatPairGrowsUpwardAndScalesByAPowerOfTwo) {
  const TFit fit = FitBox(kCrossingEnds);
  EXPECT_EQ(fit.Exponent, 2);
  // z has no extent: its side becomes half the longest (2), from z = 0 up.
  EXPECT_EQ(std::ldexp(fit.Low.X, 2), 0);
  EXPECT_EQ(std::ldexp(fit.Low.Y, 2), -1);
  EXPECT_EQ(std::ldexp(fit.Low.Z, 2), 0);
  EXPECT_EQ(std::ldexp(fit.High.X, 2), 2);
  EXPECT_EQ(std::ldexp(fit.High.Y, 2), 1);
  EXPECT_EQ(std::ldexp(fit.High.Z, 2), 1);
  EXPECT_EQ(std::ldexp(fit.Radius, 2), 1.5L);
}

struct TProjectionRow {
  double Azimuth, Elevation, Zoom;
  TPoint3 World;
  double X, Y;
};

TEST(SceneProjectionTest, KnownPointsLandOnKnownPixels) {
  // 400 x 300 with a margin of 50: 100 pixels for the box's radius of 1.5.
  const TProjectionRow rows[] = {
      // From the front (looking along +y): x to the right, z up.
      {0, 0, 1, {1, 0, 0}, 200, 183.333333333},
      {0, 0, 1, {0, 0, 0}, 133.333333333, 183.333333333},
      {0, 0, 1, {2, 0, 0}, 266.666666667, 183.333333333},
      {0, 0, 1, {0, -1, 1}, 133.333333333, 116.666666667},
      // From above: x to the right, y up.
      {0, 90, 1, {1, -1, 0}, 200, 216.666666667},
      {0, 90, 1, {1, 1, 0}, 200, 83.333333333},
      // The default view.
      {-120, 30, 1, {1, 0, 0}, 200, 178.867513459},
      {-120, 30, 1, {0, 0, 0}, 233.333333333, 150},
      {-120, 30, 1, {2, 0, 0}, 166.666666667, 207.735026919},
      {-120, 30, 1, {1, -1, 0}, 142.264973081, 162.200846793},
      {-120, 30, 1, {1, 1, 0}, 257.735026919, 195.534180126},
      // Zoom 2 about the window's centre doubles every offset from it.
      {-120, 30, 2, {1, 0, 0}, 200, 207.735026919},
      {-120, 30, 2, {0, 0, 0}, 266.666666667, 150},
  };
  const TFit fit = FitBox(kCrossingEnds);
  for (const TProjectionRow& row : rows) {
    const TProjector projector(fit, TCamera{row.Azimuth, row.Elevation, row.Zoom}, kWidth, kHeight,
                               kMargin);
    const TScreenPoint p = projector.Project(row.World);
    EXPECT_NEAR(static_cast<double>(p.X), row.X, 1e-6)
        << row.Azimuth << " " << row.Elevation << " (" << static_cast<double>(row.World.X) << ";"
        << static_cast<double>(row.World.Y) << ";" << static_cast<double>(row.World.Z) << ")";
    EXPECT_NEAR(static_cast<double>(p.Y), row.Y, 1e-6)
        << row.Azimuth << " " << row.Elevation << " (" << static_cast<double>(row.World.X) << ";"
        << static_cast<double>(row.World.Y) << ";" << static_cast<double>(row.World.Z) << ")";
  }
}

TEST(SceneProjectionTest, TurningKeepsTheScale) {
  // The fit is a sphere: any turn keeps every point within the margin.
  const TFit fit = FitBox(kCrossingEnds);
  for (double azimuth = -180; azimuth < 180; azimuth += 7.5)
    for (double elevation = -90; elevation <= 90; elevation += 15) {
      const TProjector projector(fit, TCamera{azimuth, elevation, 1}, kWidth, kHeight, kMargin);
      for (const TPoint3& p : kCrossingEnds) {
        const TScreenPoint s = projector.Project(p);
        EXPECT_LE(std::hypot(s.X - 200, s.Y - 150), 100 + 1e-9L) << azimuth << " " << elevation;
      }
    }
}

TEST(SceneProjectionTest, MagnitudesFarApartStayFiniteInsideTheWindow) {
  struct TRow {
    std::vector<TPoint3> Ends;
    double TinyLength;  // pixels the first segment may at most have
  };
  const TRow rows[] = {
      {{{1e-300L, 0, 0}, {2e-300L, 1e-300L, 0}, {-1e300L, 1e300L, 5}, {1e300L, -1e300L, 0}},
       1e-100},
      {{{1, 1, 1}, {1, 1, 2}, {-1e4900L, 1e4900L, 1e4900L}, {1e4900L, -1e4900L, -1e4900L}}, 1e-100},
      {{{0x1p-16445L, 0, 0},
        {0, 0, 0},
        {-0x1.fffffffffffffffep16383L, 0, 0},
        {0x1.fffffffffffffffep16383L, 0x1.fffffffffffffffep16383L, 0x1p16383L}},
       1e-100},
  };
  for (const TRow& row : rows) {
    const TFit fit = FitBox(row.Ends);
    ASSERT_TRUE(std::isfinite(fit.Radius) && fit.Radius > 0);
    const TProjector projector(fit, TCamera{}, kWidth, kHeight, kMargin);
    for (const TPoint3& end : row.Ends) {
      const TScreenPoint p = projector.Project(end);
      EXPECT_TRUE(p.X >= 0 && p.X <= kWidth && p.Y >= 0 && p.Y <= kHeight)
          << static_cast<double>(p.X) << " " << static_cast<double>(p.Y);
    }
    const TScreenPoint a = projector.Project(row.Ends[0]), b = projector.Project(row.Ends[1]);
    EXPECT_LT(std::hypot(b.X - a.X, b.Y - a.Y), row.TinyLength);
  }
}

TEST(SceneClipTest, OnlyPixelsNearTheWindowReachTheToolkit) {
  const TClipRect rect = WindowClip(kWidth, kHeight, 10);
  const auto across = ClipLine({-1e9L, 150}, {1e4000L, 150}, rect);
  ASSERT_TRUE(across.has_value());
  EXPECT_EQ(across->From.X, -10);
  EXPECT_EQ(across->From.Y, 150);
  EXPECT_EQ(across->To.X, 410);
  EXPECT_EQ(across->To.Y, 150);

  const auto diagonal = ClipLine({-100, -100}, {500, 500}, rect);
  ASSERT_TRUE(diagonal.has_value());
  EXPECT_EQ(diagonal->From.X, -10);
  EXPECT_EQ(diagonal->From.Y, -10);
  EXPECT_EQ(diagonal->To.X, 310);
  EXPECT_EQ(diagonal->To.Y, 310);

  const auto inside = ClipLine({10.4L, 20.6L}, {30, 40}, rect);
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->From.X, 10);
  EXPECT_EQ(inside->From.Y, 21);
  EXPECT_EQ(inside->To.X, 30);
  EXPECT_EQ(inside->To.Y, 40);

  EXPECT_FALSE(ClipLine({-100, -100}, {-50, 500}, rect).has_value());  // beside the window
  EXPECT_FALSE(ClipLine({NAN, 0}, {10, 10}, rect).has_value());
  EXPECT_FALSE(ClipLine({INFINITY, 0}, {10, 10}, rect).has_value());
  EXPECT_FALSE(ClipPoint({1e30L, 5}, rect).has_value());
  EXPECT_FALSE(ClipPoint({NAN, 5}, rect).has_value());
  const auto point = ClipPoint({-9.6L, 309.4L}, rect);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->X, -10);
  EXPECT_EQ(point->Y, 309);
}

TEST(SceneTicksTest, RoundStepsInWorldUnits) {
  struct TRow {
    long double Low, High;
    int Exponent;
    std::vector<long double> Values;
  };
  const TRow rows[] = {
      {0, 2, 0, {0, 0.5L, 1, 1.5L, 2}},
      {0, 0.5L, 2, {0, 0.5L, 1, 1.5L, 2}},  // the same span, normalised
      {-0.25L, 0.25L, 2, {-1, -0.5L, 0, 0.5L, 1}},
      {0.1L, 0.9L, 0, {0.2L, 0.4L, 0.6L, 0.8L}},
      {-0.75L, 0.75L, 1000, {-5e300L, 0, 5e300L}},
  };
  for (const TRow& row : rows) {
    // 2^1000 is 1.0715e301: the last row spans about +-8.04e300, a step of 4.02e300 rounded up.
    const std::vector<TTick> ticks = AxisTicks(row.Low, row.High, row.Exponent);
    ASSERT_EQ(ticks.size(), row.Values.size()) << static_cast<double>(row.High);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const long double scale = std::max(1.0L, std::fabs(row.Values.back()));
      EXPECT_NEAR(static_cast<double>(ticks[i].Value / scale),
                  static_cast<double>(row.Values[i] / scale), 1e-12);
      EXPECT_NEAR(static_cast<double>(std::ldexp(ticks[i].Position, row.Exponent) / scale),
                  static_cast<double>(row.Values[i] / scale), 1e-12);
    }
  }
  EXPECT_TRUE(AxisTicks(1, 1, 0).empty());
}

// Tick labels are written as the program writes numbers: no "e+", the
// separator of the locale, its E layout outside 1e-5..1e15.
TEST(SceneTicksTest, LabelsInTheProgramsNumberLayout) {
  struct TRow {
    long double Low, High;
    int Exponent;
    std::vector<std::string> Labels;
  };
  const TRow rows[] = {
      {0, 0.5L, 10, {"0", "100", "200", "300", "400", "500"}},  // 0..512
      {0.1L, 0.9L, 0, {"0.2", "0.4", "0.6", "0.8"}},
      {-0.75L, 0.75L, 1000, {"-5E300", "0", "5E300"}},
      {0, 0.75L, -40, {"0", "2E-13", "4E-13", "6E-13"}},
  };
  for (const TRow& row : rows)
    EXPECT_EQ(TickLabels(AxisTicks(row.Low, row.High, row.Exponent)), row.Labels);
  const TSeparatorScope comma(',');
  EXPECT_EQ(TickLabels(AxisTicks(0.1L, 0.9L, 0)),
            (std::vector<std::string>{"0,2", "0,4", "0,6", "0,8"}));
}

// At every scale, down to the smallest denormals, no two ticks of an axis
// read alike. Among the denormals a tick stands at the value the world
// holds, so a round step between few of them rounds onto fewer ticks.
TEST(SceneTicksTest, NoTwoLabelsAlikeAtAnyScale) {
  // Four of the smallest denormals: the box 0..0.5 at 2^-16442; the step
  // 5e-4951 rounds to 1 and 3 of them (1.5e-4950 lies beyond the box).
  const long double q = std::numeric_limits<long double>::denorm_min();
  const std::vector<TTick> tiny = AxisTicks(0, 0.5L, -16442);
  std::vector<std::string> values;
  for (const TTick& t : tiny) {
    values.push_back(std::to_string(static_cast<int>(t.Value / q)));
    EXPECT_EQ(std::ldexp(t.Position, -16442), t.Value);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "3"}));
  EXPECT_EQ(TickLabels(tiny), (std::vector<std::string>{"0", "3.6E-4951", "1.1E-4950"}));
  // Around 1, a span of a few units in the last place: the labels get all
  // the digits they need, beyond the twelve the step would allow.
  const std::vector<std::string> narrow = TickLabels(AxisTicks(0.5L, 0.5L + 0x1p-60L, 1));
  ASSERT_GE(narrow.size(), 3u);
  for (const std::string& label : narrow)
    EXPECT_EQ(label.substr(0, 18), "1.0000000000000000") << label;
  EXPECT_NE(narrow[0], narrow[1]);

  for (int exponent = -16442; exponent <= 16384; exponent += 97) {
    for (const long double low : {0.0L, -0.5L, 0.25L}) {
      for (const long double span : {0.5L, 1e-3L, 1e-12L, 0x1p-62L}) {
        SCOPED_TRACE(std::to_string(exponent) + " " + std::to_string(static_cast<double>(span)));
        const std::vector<TTick> ticks = AxisTicks(low, low + span, exponent);
        const std::vector<std::string> labels = TickLabels(ticks);
        ASSERT_EQ(labels.size(), ticks.size());
        for (std::size_t i = 1; i < ticks.size(); ++i) {
          EXPECT_LT(ticks[i - 1].Value, ticks[i].Value);
          EXPECT_NE(labels[i - 1], labels[i]);
        }
        // Within the box, but for the rounding of a few units in its last place.
        const long double far = std::fabs(low) + span;
        const long double slack = span * 1e-6L + 4 * (std::nextafter(far, 2 * far) - far);
        for (const TTick& t : ticks) {
          EXPECT_GE(t.Position, low - slack);
          EXPECT_LE(t.Position, low + span + slack);
        }
      }
    }
  }
}

TEST(SceneLabelsTest, ATextTakesTheFirstPlaceThatCoversNothingPlacedBefore) {
  TLabelBoard board;
  board.Reserve({0, 0, 100, 20});  // a legend
  const TPixel end_label[] = {{50, 10}, {50, 40}};
  const auto a = board.Place(end_label, 20, 10);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->Left, 40);
  EXPECT_EQ(a->Top, 35);
  // A tick label on the same spot is left out; beside it, it shows.
  const TPixel tick[] = {{55, 42}};
  EXPECT_FALSE(board.Place(tick, 30, 10).has_value());
  const TPixel clear[] = {{90, 40}};
  const auto b = board.Place(clear, 30, 10);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Left, 75);
  EXPECT_TRUE(Overlap({0, 0, 10, 10}, {9, 9, 1, 1}));
  EXPECT_FALSE(Overlap({0, 0, 10, 10}, {10, 0, 1, 1}));
}

TEST(ScenePictureTest, LinesMeetingOutsideASegmentGetTheMissingPartDashed) {
  // The first segment stops at x = 1; the second, across x = 3, holds the meeting point.
  const TSegment3 s1{{0, 0, 0}, {1, 0, 0}}, s2{{3, -1, 0}, {3, 1, 0}};
  const TIntersection found{TIntersectionKind::Empty, TIntersectionCase::Crossing, {3, 0, 0}, {}};
  const TPicture picture = PictureOf(s1, s2, found);
  ASSERT_EQ(picture.Strokes.size(), 4u);  // the gap's last
  const TStroke& dashed = picture.Strokes[0];
  EXPECT_EQ(dashed.Style, TStrokeStyle::Dashed);
  EXPECT_EQ(dashed.Ink, TInk::First);
  EXPECT_EQ(dashed.From.X, 1);
  EXPECT_EQ(dashed.To.X, 3);
  EXPECT_EQ(picture.Strokes[1].Style, TStrokeStyle::Solid);
  EXPECT_EQ(picture.Strokes[2].Style, TStrokeStyle::Solid);
  ASSERT_EQ(picture.Marks.size(), 5u);
  EXPECT_EQ(picture.Marks[0].Label, "A₁");
  EXPECT_EQ(picture.Marks[3].Label, "B₂");
  EXPECT_EQ(picture.Marks[4].Style, TMarkStyle::MeetingPoint);
  EXPECT_EQ(picture.Marks[4].At.X, 3);
  EXPECT_EQ(picture.Extent.size(), 5u);  // the meeting point is fitted too
}

TEST(ScenePictureTest, MissingPartsOnBothLinesAndFromEitherEnd) {
  // The meeting point (-2, 0, 0) lies beyond B₁ of the first segment, which runs
  // backward along x, and beyond A₂ of the second.
  const TSegment3 s1{{5, 0, 0}, {0, 0, 0}}, s2{{-2, 1, 0}, {-2, 4, 0}};
  const TIntersection found{TIntersectionKind::Empty, TIntersectionCase::Crossing, {-2, 0, 0}, {}};
  const TPicture picture = PictureOf(s1, s2, found);
  ASSERT_EQ(picture.Strokes.size(), 5u);  // the gap's last
  EXPECT_EQ(picture.Strokes[0].Ink, TInk::First);
  EXPECT_EQ(picture.Strokes[0].From.X, 0);  // from B₁
  EXPECT_EQ(picture.Strokes[1].Ink, TInk::Second);
  EXPECT_EQ(picture.Strokes[1].From.Y, 1);  // from A₂
  EXPECT_EQ(picture.Strokes[1].Style, TStrokeStyle::Dashed);
}

TEST(ScenePictureTest, CommonPartsAreHighlighted) {
  const TSegment3 s1{{0, 0, 0}, {4, 0, 0}}, s2{{2, 0, 0}, {6, 0, 0}};
  const TPicture overlap = PictureOf(
      s1, s2, {TIntersectionKind::Segment, TIntersectionCase::Collinear, {2, 0, 0}, {4, 0, 0}});
  ASSERT_EQ(overlap.Strokes.size(), 3u);
  // Its ends carry their coordinates as the result line writes them.
  ASSERT_EQ(overlap.Marks.size(), 6u);
  EXPECT_EQ(overlap.Marks[4].Style, TMarkStyle::CommonEnd);
  EXPECT_EQ(overlap.Marks[4].Label, "(2;0;0)");
  EXPECT_EQ(overlap.Marks[5].Label, "(4;0;0)");
  EXPECT_EQ(overlap.Strokes.back().Style, TStrokeStyle::Thick);  // over both segments
  EXPECT_EQ(overlap.Strokes.back().Ink, TInk::Common);
  EXPECT_EQ(overlap.Strokes.back().From.X, 2);
  EXPECT_EQ(overlap.Strokes.back().To.X, 4);

  const TPicture point =
      PictureOf(s1, s2, {TIntersectionKind::Point, TIntersectionCase::Crossing, {1, 0, 0}, {}});
  ASSERT_EQ(point.Marks.size(), 5u);
  EXPECT_EQ(point.Marks.back().Style, TMarkStyle::CommonPoint);
  EXPECT_EQ(point.Marks.back().At.X, 1);
  EXPECT_EQ(point.Marks.back().Label, "(1;0;0)");

  for (const TIntersectionCase apart :
       {TIntersectionCase::Skew, TIntersectionCase::Parallel, TIntersectionCase::Collinear}) {
    // (These two overlap, so the gap has no length and is not drawn.)
    const TPicture alone = PictureOf(s1, s2, {TIntersectionKind::Empty, apart, {}, {}});
    EXPECT_EQ(alone.Strokes.size(), 2u);
    EXPECT_EQ(alone.Marks.size(), 4u);
  }
}

TEST(ScenePictureTest, TheGapOfAnEmptyAnswerIsDashedBetweenTheClosestPoints) {
  // Skew: closest at (1, 0, 0) on the first and (1, 0, 2) on the second.
  const TSegment3 s1{{0, 0, 0}, {4, 0, 0}}, s2{{1, -1, 2}, {1, 3, 2}};
  const TPicture skew = PictureOf(s1, s2, Intersect(s1, s2));
  ASSERT_TRUE(skew.Gap.has_value());
  EXPECT_EQ(skew.Gap->Distance, 2);
  ASSERT_EQ(skew.Strokes.size(), 3u);
  const TStroke& gap = skew.Strokes.back();  // over the segments
  EXPECT_EQ(gap.Ink, TInk::Gap);
  EXPECT_EQ(gap.Style, TStrokeStyle::Dashed);
  EXPECT_TRUE(gap.From.X == 1 && gap.From.Y == 0 && gap.From.Z == 0);
  EXPECT_TRUE(gap.To.X == 1 && gap.To.Y == 0 && gap.To.Z == 2);
  EXPECT_EQ(skew.Extent.size(), 4u);

  // Segments that meet: a gap of 0, not drawn.
  const TSegment3 s3{{1, -1, 0}, {1, 1, 0}};
  const TPicture crossing = PictureOf(s1, s3, Intersect(s1, s3));
  ASSERT_TRUE(crossing.Gap.has_value());
  EXPECT_EQ(crossing.Gap->Distance, 0);
  EXPECT_EQ(crossing.Strokes.size(), 2u);

  // A gap whose square overflows: the answer is drawn without it.
  const TSegment3 far{{1e2500L, 0, 1}, {1e2500L, 1, 1}};
  const TPicture apart = PictureOf(s1, far, Intersect(s1, far));
  EXPECT_FALSE(apart.Gap.has_value());
  EXPECT_EQ(apart.Strokes.size(), 2u);
}

// Where the 80-bit answer says the segments meet and they are about 97
// apart (the decision is wrong there, as its arithmetic allows): the
// connector is drawn all the same, between SegmentDistance's own points.
TEST(ScenePictureTest, TheGapIsDrawnBesideAnAnswerItContradicts) {
  const TSegment3 s1{{33.278L, 45.968L, 102.176L}, {43.922L, 56.792L, 112.184L}};
  const TSegment3 s2{{-32.36L, -20.78L, 40.46L}, {-23.49L, -11.76L, 48.8L}};
  const TIntersection found = Intersect(s1, s2);
  ASSERT_EQ(found.Kind, TIntersectionKind::Point);
  const TSegmentDistance d = SegmentDistance(s1, s2);
  ASSERT_GT(d.Distance, 96.97L);
  ASSERT_LT(d.Distance, 96.98L);
  const TPicture picture = PictureOf(s1, s2, found);
  ASSERT_TRUE(picture.Gap.has_value());
  EXPECT_EQ(picture.Gap->Distance, d.Distance);
  const TStroke& gap = picture.Strokes.back();
  EXPECT_EQ(gap.Ink, TInk::Gap);
  EXPECT_EQ(gap.Style, TStrokeStyle::Dashed);
  EXPECT_TRUE(gap.From.X == d.P.X && gap.From.Y == d.P.Y && gap.From.Z == d.P.Z);
  EXPECT_TRUE(gap.To.X == d.Q.X && gap.To.Y == d.Q.Y && gap.To.Z == d.Q.Z);
  // The common point's mark is there too: the answer is drawn as it is.
  EXPECT_EQ(picture.Marks.back().Style, TMarkStyle::CommonPoint);
}

}  // namespace
