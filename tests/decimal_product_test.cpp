// The 128-bit product reading of digits x 10^k: its table of powers derived
// again exactly, and rows with literal answers at the edges of the range.
#include "numbers/decimal_product.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "numbers/number_text.h"
#include "numbers/wide_powers_of_ten.h"

namespace {

mpz_class FromWords(uint64_t high, uint64_t low) {
  mpz_class x = static_cast<unsigned long>(high);
  x <<= 64;
  return x + static_cast<unsigned long>(low);
}

// Each entry is floor(10^(28i) x 2^-Exponent), between 2^127 and 2^128.
TEST(WidePowersOf10, AreTheTruncatedPowersOfTen) {
  for (int i = kWidePowerFirst; i <= kWidePowerLast; ++i) {
    const TWidePower& w = kWidePowersOf10[i - kWidePowerFirst];
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(28 * std::abs(i)));
    // 10^q x 2^-e as a fraction of integers, then its floor.
    mpz_class numerator = i >= 0 ? ten : mpz_class(1);
    mpz_class denominator = i >= 0 ? mpz_class(1) : ten;
    if (w.Exponent < 0)
      numerator <<= static_cast<mp_bitcnt_t>(-w.Exponent);
    else
      denominator <<= static_cast<mp_bitcnt_t>(w.Exponent);
    const mpz_class floor = numerator / denominator;
    EXPECT_EQ(FromWords(w.High, w.Low), floor) << "10^" << 28 * i;
    EXPECT_EQ(w.High >> 63, 1U) << "10^" << 28 * i;
  }
}

std::string Bits(Extended v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

TEST(ProductDecimalValue, ReadsTheEdgesOfTheRange) {
  using R = TProductReading;
  struct TRow {
    TUInt128 digits;
    long long k;
    bool negative;
    R reading;
    Extended value;
  };
  const Extended max = std::numeric_limits<Extended>::max();
  const TRow rows[] = {
      {1, 28, false, R::Value, 1e28L},
      {1, -28, true, R::Value, -1e-28L},
      {12345678901234567ULL, 284, false, R::Value, 1.2345678901234567e300L},
      {9999999999999999999ULL, -4000, false, R::Value, 9999999999999999999e-4000L},
      // Rounds to the largest finite value; a little more is out of range.
      {1189731495357231765ULL, 4914, false, R::Value, max},
      {1189731495357231766ULL, 4914, true, R::OutOfRange, 0},
      {12, 4931, false, R::OutOfRange, 0},
      {1, 4933, false, R::OutOfRange, 0},
      // Denormals, the rounding up to the smallest one, and zero below half of it.
      {1, -4950, false, R::Value, 1e-4950L},
      {3, -4940, true, R::Value, -3e-4940L},
      {2, -4951, false, R::Value, 0x1p-16445L},
      {18, -4952, false, R::Value, 0},
      {5, -4952, true, R::Value, -0.0L},
      {1, -4971, true, R::Value, -0.0L},
      // Either side of the smallest normal value: the largest denormal, and
      // a value two units above the smallest normal one.
      {3362103143112093506ULL, -4950, false, R::Value, 0x7.fffffffffffffffp-16385L},
      {3362103143112093507ULL, -4950, false, R::Value, 0x8.000000000000002p-16385L},
      // Exact powers of ten: exact values, and ties, which go to even.
      {1, 27, false, R::Value, 1e27L},
      {7, -27, false, R::Value, 7e-27L},
      {1844674407370955161ULL, 1, false, R::Value, 18446744073709551610.0L},
      {static_cast<TUInt128>(1) << 64, 0, true, R::Value, -0x1p64L},
      {(static_cast<TUInt128>(1) << 64) + 1, 0, false, R::Value, 0x1p64L},
      {(static_cast<TUInt128>(1) << 64) + 2, 0, false, R::Value, 18446744073709551618.0L},
      {(static_cast<TUInt128>(1) << 64) + 3, 0, false, R::Value, 18446744073709551620.0L},
      {(static_cast<TUInt128>(1) << 64) + 5, 0, false, R::Value, 18446744073709551620.0L},
      {(static_cast<TUInt128>(1) << 64) + 7, 0, false, R::Value, 18446744073709551624.0L},
      // Ties of inexact powers, which the exact quotient settles, to even.
      {((static_cast<TUInt128>(1) << 64) + 1) * 7450580596923828125ULL, -27, false, R::Value,
       0x1p37L},
      {((static_cast<TUInt128>(1) << 64) + 3) * 7450580596923828125ULL, -27, true, R::Value,
       -0x1.0000000000000004p37L},
      // 38 digits, a multiple of 5^27 at k = -55: left to the C library,
      // whose reading StrToFloat gives below.
      {static_cast<TUInt128>(9743183210193214744ULL) * 10000000000000000000ULL +
           3294525146484375000ULL,
       -55, false, R::Undecided, 0},
      // 39 digits, below 2^127.
      {static_cast<TUInt128>(12345678901234567890ULL) * 10000000000000000000ULL +
           1234567890123456789ULL,
       -4000, false, R::Value, 1.23456789012345678901234567890123456789e-3962L},
  };
  for (const TRow& row : rows) {
    Extended value = 12345;
    const R reading = ProductDecimalValue(row.digits, row.k, row.negative, value);
    const std::string what = Bits(static_cast<Extended>(row.digits)) + " e" + std::to_string(row.k);
    EXPECT_EQ(reading, row.reading) << what;
    if (reading == R::Value && row.reading == R::Value) {
      EXPECT_EQ(value, row.value) << what << " " << Bits(value);
      EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << what;
    }
  }
}

// Through StrToFloat: 20 and more digits whose first 19 decide, and a
// value out of range by its first 19 alone.
TEST(ProductDecimalValue, ServesStrToFloat) {
  EXPECT_EQ(StrToFloat("1.2345678901234567890123e-300", '.'), 1.2345678901234567890123e-300L);
  EXPECT_EQ(StrToFloat("-98765432109876543210987654321e100", '.'),
            -98765432109876543210987654321e100L);
  EXPECT_EQ(StrToFloat("0.000000000000000000000000000000000012345678901234567", '.'),
            0.000000000000000000000000000000000012345678901234567L);
  EXPECT_EQ(StrToFloat("123456789012345678901234567890", '.'), 123456789012345678901234567890.0L);
  EXPECT_THROW(StrToFloat("2.0000000000000000000001e4932", '.'), EConvertError);
  EXPECT_EQ(StrToFloat("97431832101932147443294525146484375000e-55", '.'),
            97431832101932147443294525146484375000e-55L);
}

}  // namespace
