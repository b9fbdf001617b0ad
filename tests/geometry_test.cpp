#include "kernel/geometry.h"

#include <gtest/gtest.h>

#include "kernel_support.h"

namespace {

TEST(Primitives, ExactValues) {
  EXPECT_TRUE(SameBits(Direction(Seg(1, 2, 3, 1, 2, 3)), TPoint3{0, 0, 0}));
  EXPECT_TRUE(SameBits(Direction(Seg(1, 2, 3, 4, 6, 8)), TPoint3{3, 4, 5}));
  EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32);
  EXPECT_EQ(VecLength({3, 4, 0}), 5);
  EXPECT_EQ(VecLength({1, 2, 2}), 3);
  EXPECT_EQ(VecLength({0, 0, 0}), 0);
  EXPECT_EQ(Det2(1, 2, 3, 4), -2);
  EXPECT_EQ(Det3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1);
  EXPECT_EQ(Det3({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -1);
  EXPECT_EQ(Det3({1, 2, 3}, {4, 5, 6}, {7, 8, 10}), -3);
  const TPoint3 zero{0, 0, 0}, u{1, 2, 3}, v{-4, 5, 6};
  EXPECT_EQ(Det3(zero, u, v), 0);
  EXPECT_EQ(Det3(u, zero, v), 0);
  EXPECT_EQ(Det3(u, v, zero), 0);
}

TEST(Primitives, DirectionIntoItsOwnStart) {
  TSegment3 s = Seg(1, 2, 3, 5, 7, 11);
  Direction(s, s.A);
  EXPECT_TRUE(SameBits(s, Seg(4, 5, 8, 5, 7, 11)));
  Direction(s, s.B);
  EXPECT_TRUE(SameBits(s.B, TPoint3{1, 2, 3}));
}

TEST(Primitives, InPlaceOperations) {
  TPoint3 v{0, 1, -2};
  Negate(v);
  EXPECT_TRUE(SameBits(v, TPoint3{-0.0L, -1, 2}));
  // And back: -0 turns into +0, not into a zero that stays negative.
  Negate(v);
  EXPECT_TRUE(SameBits(v, TPoint3{0, 1, -2}));

  const TSegment3 s = Seg(1, 2, 3, 4, 5, 6);
  TSegment3 t = s;
  SwapEnds(t);
  EXPECT_TRUE(SameBits(t, Seg(4, 5, 6, 1, 2, 3)));
  SwapEnds(t);
  EXPECT_TRUE(SameBits(t, s));

  TSegment3 a = s, b = Seg(-0.0L, 7, 8, 9, 10, 11);
  SwapSegments(a, b);
  EXPECT_TRUE(SameBits(a, Seg(-0.0L, 7, 8, 9, 10, 11)));
  EXPECT_TRUE(SameBits(b, s));

  TPoint3 p{1, 2, 3}, q{-0.0L, 5, 6};
  SwapVectors(p, q);
  EXPECT_TRUE(SameBits(p, TPoint3{-0.0L, 5, 6}));
  EXPECT_TRUE(SameBits(q, TPoint3{1, 2, 3}));
}

// Each result below changes in its last bit if the operations were reordered
// or a product were fused with the following sum.
TEST(Primitives, OperationOrderIsFixed) {
  const Extended tiny = 0x1p-64L;  // half an ulp of 1: 1 + tiny rounds back to 1
  // (1 + tiny) + tiny = 1; 1 + (tiny + tiny) would be 1 + 2^-63.
  EXPECT_EQ(Dot({1, 1, 1}, {1, tiny, tiny}), 1);
  // x*x is inexact: separately rounded products cancel, a fused one leaves 2^-64.
  const Extended x = 1 + 0x1p-32L;
  EXPECT_EQ(Det2(x, x, x, x), 0);
  EXPECT_EQ(Dot({x, 0, x}, {x, 0, -x}), 0);
  // Minors 1, -tiny, tiny: (1 + tiny) + tiny = 1, where adding the Z term
  // before the Y term would give 1 + 2^-63.
  EXPECT_EQ(Det3({1, 1, 1}, {-tiny, 1, 0}, {-tiny, 0, 1}), 1);
}

TEST(Primitives, OverflowIsAFault) {
  EXPECT_THROW(Direction(Seg(-1e4932L, 0, 0, 1e4932L, 0, 0)), EOverflow);
  EXPECT_THROW(VecLength({1e2500L, 0, 0}), EOverflow);
  EXPECT_THROW(Det2(1e3000L, 0, 0, 1e3000L), EOverflow);
  // inf - inf: still reported as the overflow that caused it.
  EXPECT_THROW(Det2(1e3000L, 1e3000L, 1e3000L, 1e3000L), EOverflow);
  EXPECT_THROW(Det3({1e3000L, 0, 0}, {0, 1e3000L, 0}, {0, 0, 1}), EOverflow);
  // Underflow is not: the square becomes 0.
  EXPECT_EQ(VecLength({1e-3000L, 0, 0}), 0);
}

}  // namespace
