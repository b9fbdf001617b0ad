// The product's digits at any magnitude: what it must leave undecided (a
// tie or a reading boundary within its error), and how a value is taken
// apart for it.
#include "numbers/wide_digits.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numbers/extended_bits.h"
#include "numbers/reference/library_conversions.h"

namespace {

TEST(WideDigits, TakesValuesApart) {
  using TLimits = std::numeric_limits<Extended>;
  struct TRow {
    Extended Value;
    bool Ok;
    uint64_t Significand;
    int Exponent;
    int UlpExponent;
    bool Lopsided;
  };
  const TRow rows[] = {
      {1.0L, true, 1ULL << 63, -63, -63, true},
      {-3.0L, true, 3ULL << 62, -62, -62, false},
      {TLimits::min(), true, 1ULL << 63, -16445, -16445, false},  // the spacing below is the same
      {TLimits::denorm_min(), true, 1ULL << 63, -16508, -16445, false},
      {3 * TLimits::denorm_min(), true, 3ULL << 62, -16507, -16445, false},
      {TLimits::max(), true, ~0ULL, 16320, 16320, false},
      {0.0L, false, 0, 0, 0, false},
      {TLimits::infinity(), false, 0, 0, 0, false},
      {TLimits::quiet_NaN(), false, 0, 0, 0, false},
      {ExtendedFromBits(0x8000000000000001ULL, 0), false, 0, 0, 0, false},  // a pseudo-denormal
      {ExtendedFromBits(0x4000000000000000ULL, 0x3fff), false, 0, 0, 0, false},  // an unnormal
  };
  for (const TRow& row : rows) {
    TBinaryValue b;
    ASSERT_EQ(DecomposeFinite(row.Value, b), row.Ok) << row.Value;
    if (!row.Ok) continue;
    EXPECT_EQ(b.Significand, row.Significand) << row.Value;
    EXPECT_EQ(b.Exponent, row.Exponent) << row.Value;
    EXPECT_EQ(b.UlpExponent, row.UlpExponent) << row.Value;
    EXPECT_EQ(b.Lopsided, row.Lopsided) << row.Value;
    EXPECT_EQ(b.Negative, row.Value < 0) << row.Value;
  }
}

// Exact ties of the 15-digit rounding lie within the product's error, which
// is one-sided and never zero: it must leave each undecided, and decide the
// values beside it as the exact rounding does.
TEST(WideDigits, LeavesTiesOfTheFifteenDigitsUndecided) {
  for (const Extended tie : {1234567890123425.0L, 1234567890123435.0L, 999999999999999.5L,
                             12345678901234.25L, 1000000000000005.0L, 9999999999999995.0L}) {
    TBinaryValue b;
    ASSERT_TRUE(DecomposeFinite(tie, b));
    TDigits15 wide;
    EXPECT_FALSE(RoundTo15DigitsWide(b.Significand, b.Exponent, wide)) << tie;
    for (const Extended beside : {std::nextafter(tie, 0.0L), std::nextafter(tie, 2 * tie)}) {
      ASSERT_TRUE(DecomposeFinite(beside, b));
      TDigits15 exact;
      ASSERT_TRUE(RoundTo15DigitsExact(b.Significand, b.Exponent, exact)) << beside;
      ASSERT_TRUE(RoundTo15DigitsWide(b.Significand, b.Exponent, wide)) << beside;
      EXPECT_EQ(wide.Digits, exact.Digits) << beside;
      EXPECT_EQ(wide.Exponent, exact.Exponent) << beside;
    }
  }
}

// A value a decimal of few digits lies exactly half a spacing from: whether
// it reads back turns on the tie rule, which the product cannot see.
TEST(WideDigits, LeavesReadingBoundariesUndecided) {
  // 2^65 + 4k: its spacing is 4, and ...92920 lies 2 from it, half of that.
  const Extended v = 0x8.df2429846305423p+62L;
  TBinaryValue b;
  ASSERT_TRUE(DecomposeFinite(v, b));
  char digits[24];
  int count = 0;
  int exponent = 0;
  EXPECT_FALSE(ShortestDigitsWide(b, digits, count, exponent));
  // Two spacings away there is no such decimal (one away, ...9290 is as
  // near), and the digits are the library's; so they are far from 1.
  const Extended below = std::nextafter(std::nextafter(v, 0.0L), 0.0L);
  const Extended above = std::nextafter(std::nextafter(v, 2 * v), 2 * v);
  for (const Extended beside : {below, above, 1e-300L / 3, std::ldexp(1.0L, -16000),
                                std::numeric_limits<Extended>::max()}) {
    ASSERT_TRUE(DecomposeFinite(beside, b));
    ASSERT_TRUE(ShortestDigitsWide(b, digits, count, exponent)) << beside;
    std::string text = FloatToRoundTripStrByLibrary(beside);
    std::erase_if(text, [](char c) { return c == '.'; });
    text = text.substr(0, text.find('E'));
    EXPECT_EQ(std::string(digits, static_cast<size_t>(count)), text) << beside;
  }
}

}  // namespace
