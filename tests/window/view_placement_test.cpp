// Where the view opens, on screens of every size and density: the main
// window's outer frame as its form scales it, the screen's work area, the
// view's wanted size, the least it shrinks to and the gap, all in pixels.
#include "window/view_placement.h"

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

namespace {

struct TRow {
  const char* Screen;
  TScreenBox Main, Area;
  int Width, Height, Least, Gap;
  TScreenBox Expected;
};

const TRow kRows[] = {
    // Beside, on the right: room enough.
    {"1280x1024 at 96",
     {228, 114, 496, 474},
     {0, 0, 1280, 1024},
     480,
     474,
     120,
     12,
     {736, 114, 480, 474}},
    {"4000x3000 at 96",
     {228, 114, 496, 474},
     {0, 0, 4000, 3000},
     480,
     474,
     120,
     12,
     {736, 114, 480, 474}},
    {"1920x1200 at 144",
     {342, 171, 744, 711},
     {0, 0, 1920, 1200},
     720,
     711,
     180,
     18,
     {1104, 171, 720, 711}},
    // The main window is kept on the screen at (144, 6): a strip is left of it.
    {"640x480 at 96", {228, 114, 496, 474}, {0, 0, 640, 480}, 480, 474, 120, 12, {0, 6, 132, 474}},
    // No side holds 720 x 711; the left shows the most of it.
    {"1280x1024 at 144",
     {342, 171, 744, 711},
     {0, 0, 1280, 1024},
     720,
     711,
     180,
     18,
     {0, 171, 324, 711}},
    // The main window, kept on the screen, stands at (288, 76).
    {"1280x1024 at 192",
     {456, 228, 992, 948},
     {0, 0, 1280, 1024},
     960,
     948,
     240,
     24,
     {0, 76, 264, 948}},
    // Beside, on the left, when the right is too narrow.
    {"left", {1000, 100, 496, 474}, {0, 0, 1600, 1200}, 480, 474, 120, 12, {508, 100, 480, 474}},
    // Below, level with the main window's left edge.
    {"below", {40, 0, 1000, 400}, {0, 0, 1200, 1200}, 480, 474, 120, 12, {40, 412, 480, 474}},
    // Above, moved left as far as keeps it on the screen.
    {"above", {900, 700, 1000, 400}, {0, 0, 1200, 1100}, 480, 474, 120, 12, {200, 214, 480, 474}},
    // A work area that does not start at the screen's corner (a panel on the left).
    {"panel", {228, 114, 496, 474}, {64, 0, 1216, 1024}, 480, 474, 120, 12, {736, 114, 480, 474}},
    // Less than the least anywhere: over the main window, yet wholly on the screen.
    {"cramped", {0, 0, 600, 500}, {0, 0, 640, 520}, 480, 474, 120, 12, {520, 0, 120, 474}},
};

TEST(ViewPlacement, OnTheScreenAndClearOfTheMainWindow) {
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.Screen);
    const TScreenBox view =
        ViewPlacement(row.Main, row.Area, row.Width, row.Height, row.Least, row.Gap);
    EXPECT_EQ(view, row.Expected) << view.Left << "," << view.Top << " " << view.Width << "x"
                                  << view.Height;
    EXPECT_GE(view.Left, row.Area.Left);
    EXPECT_GE(view.Top, row.Area.Top);
    EXPECT_LE(view.Right(), row.Area.Right());
    EXPECT_LE(view.Bottom(), row.Area.Bottom());
    if (std::string_view(row.Screen) != "cramped") {
      EXPECT_FALSE(Overlap(view, KeptOnScreen(row.Main, row.Area)));
    }
  }
}

// Every screen from 400x300 up, at three densities: the view is wholly on
// the screen and at least the least size (or the screen); it stands clear of
// the main window wherever a side of it has room for the least size, and at
// its full size wherever a side holds that.
TEST(ViewPlacement, EveryScreenSizeFromTheSmallest) {
  for (const int dpi : {96, 144, 192}) {
    const auto s = [dpi](int v) { return v * dpi / 96; };
    const TScreenBox main{s(228), s(114), s(496), s(474)};
    const int width = s(480), height = s(474), least = s(120), gap = s(12);
    for (int sw = 400; sw <= 4000; sw += 24) {
      for (int sh = 300; sh <= 3000; sh += 18) {
        const TScreenBox area{0, 0, sw, sh};
        const TScreenBox view = ViewPlacement(main, area, width, height, least, gap);
        const TScreenBox kept = KeptOnScreen(main, area);
        const TScreenBox rooms[] = {
            {kept.Right() + gap, 0, sw - kept.Right() - gap, sh},
            {0, 0, kept.Left - gap, sh},
            {0, kept.Bottom() + gap, sw, sh - kept.Bottom() - gap},
            {0, 0, sw, kept.Top - gap},
        };
        bool roomy = false, whole = false;
        for (const TScreenBox& room : rooms) {
          roomy = roomy || (room.Width >= std::min(least, width) &&
                            room.Height >= std::min(least, std::min(height, sh)));
          whole = whole || (room.Width >= width && room.Height >= height);
        }
        SCOPED_TRACE(testing::Message()
                     << sw << "x" << sh << " at " << dpi << ": " << view.Left << "," << view.Top
                     << " " << view.Width << "x" << view.Height);
        ASSERT_GE(view.Left, 0);
        ASSERT_GE(view.Top, 0);
        ASSERT_LE(view.Right(), sw);
        ASSERT_LE(view.Bottom(), sh);
        ASSERT_GE(view.Width, std::min(least, sw));
        ASSERT_GE(view.Height, std::min(least, sh));
        if (roomy) {
          ASSERT_FALSE(Overlap(view, kept));
        }
        if (whole) {
          ASSERT_EQ(view.Width, width);
          ASSERT_EQ(view.Height, height);
        }
      }
    }
  }
}

TEST(ViewPlacement, AWindowIsKeptOnTheScreenByAsLittleAsItNeeds) {
  const TScreenBox area{0, 0, 640, 480};
  EXPECT_EQ(KeptOnScreen({228, 114, 496, 474}, area), (TScreenBox{144, 6, 496, 474}));
  EXPECT_EQ(KeptOnScreen({10, 20, 100, 100}, area), (TScreenBox{10, 20, 100, 100}));
  EXPECT_EQ(KeptOnScreen({-50, -5, 100, 100}, area), (TScreenBox{0, 0, 100, 100}));
  // Larger than the screen: its left and top edges on it.
  EXPECT_EQ(KeptOnScreen({100, 100, 700, 500}, area), (TScreenBox{0, 0, 700, 500}));
}

TEST(ViewPlacement, BoxesOverlapOnlyWhereTheyShareAPixel) {
  EXPECT_TRUE(Overlap({0, 0, 10, 10}, {9, 9, 5, 5}));
  EXPECT_FALSE(Overlap({0, 0, 10, 10}, {10, 0, 5, 5}));
  EXPECT_FALSE(Overlap({0, 0, 10, 10}, {0, 10, 5, 5}));
}

}  // namespace
