// Reading the desktop's density from its X resources, and scaling by it.
#include "forms/desktop.h"

#include <gtest/gtest.h>

// Zero means no usable density: the resource is missing, has another name such as Xft.dpix, is not
// a number or is negative.
TEST(XftDpi, IsReadFromTheResourceString) {
  struct TRow {
    const char* resources;
    int dpi;
  };
  const TRow rows[] = {
      {"", 0},
      {"Xft.dpi:\t192\n", 192},
      {"*background:\tgrey\nXft.dpi: 144\nXft.hinting: 1\n", 144},
      {"Xft.dpi:96.4", 96},
      {"  Xft.dpi :  120  \n", 120},
      {"Xft.dpix: 192\n", 0},
      {"Xft.antialias: 1\n", 0},
      {"Xft.dpi: none\n", 0},
      {"Xft.dpi: -5\n", 0},
  };
  for (const TRow& r : rows) EXPECT_EQ(XftDpiFromResources(r.resources), r.dpi) << r.resources;
}

TEST(XftDpi, ScalesOnlyUpwardsAndRounds) {
  EXPECT_EQ(ScaleToDpi(228, 96, 96), 228);
  // A density below the layout's leaves 228 as it is instead of shrinking it to 171.
  EXPECT_EQ(ScaleToDpi(228, 72, 96), 228);
  EXPECT_EQ(ScaleToDpi(228, 192, 96), 456);
  EXPECT_EQ(ScaleToDpi(13, 144, 96), 20);  // 19.5 rounds up
  EXPECT_EQ(ScaleToDpi(11, 120, 96), 14);  // 13.75
}

TEST(XftDpi, IsLoweredUntilTheFigureFitsTheArea) {
  EXPECT_EQ(DpiFittingArea(96, 96, 496, 474, 1280, 1024), 96);
  EXPECT_EQ(DpiFittingArea(192, 96, 496, 474, 1280, 1024), 192);   // 992 x 948
  // Height is the limit here: at 208 it would be 474 * 208 / 96 = 1027, over 1024, so 207 is the
  // largest density that fits.
  EXPECT_EQ(DpiFittingArea(2000, 96, 496, 474, 1280, 1024), 207);  // 1070 x 1022
  EXPECT_EQ(DpiFittingArea(9999, 96, 496, 474, 1280, 1024), 207);
  EXPECT_EQ(DpiFittingArea(9999, 96, 496, 474, 3840, 2160), 437);  // 2258 x 2158
  // At 98 the height would be 484, over 480.
  EXPECT_EQ(DpiFittingArea(144, 96, 496, 474, 640, 480), 97);      // 501 x 479
  EXPECT_EQ(DpiFittingArea(144, 96, 496, 474, 640, 400), 96);      // never below the layout's
}
