// Number texts read as exact decimals, and exact rationals printed.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact/exact_decimal.h"
#include "exact/exact_digits.h"
#include "exact/exact_line.h"
#include "numbers/number_text.h"

namespace {

// The expected parts of a text whose value is digits * 10^exponent. The digits carry the sign and
// lose leading and trailing zeros, so each nonzero value has one spelling: "+12.3400e-2" is
// 0.1234, hence 1234 with exponent -4 and count 4.
struct TDecimalRow {
  const char* text;
  char separator;
  const char* digits;  // "0" for zero
  long long exponent;
  long long count;
};

TEST(ReadExactDecimal, SpellsTheValueExactly) {
  // Zero has one spelling too: exponent 0 and count 0, whatever sign, places or exponent the text
  // gives it.
  const TDecimalRow rows[] = {
      {"0", '.', "0", 0, 0},
      {" -0.000e5\t", '.', "0", 0, 0},
      {"  +12.3400e-2\t", '.', "1234", -4, 4},
      {"100", '.', "1", 2, 1},
      {"-1,5", ',', "-15", -1, 2},
      {"007.0", '.', "7", 0, 1},
      {".5", '.', "5", -1, 1},
      {"5.", '.', "5", 0, 1},
      {"0.1", '.', "1", -1, 1},
      {"1e0000000000000000000000000005", '.', "1", 5, 1},
      {"2.5E-4951", '.', "25", -4952, 2},
      // The exponent is held at its limit: far beyond any bound in use.
      {"1e99999999999999999999", '.', "1", kExactExponentLimit, 1},
      {"3e-99999999999999999999", '.', "3", -kExactExponentLimit, 1},
  };
  for (const TDecimalRow& row : rows) {
    TExactDecimal d;
    ASSERT_TRUE(ReadExactDecimal(row.text, row.separator, 100, d)) << row.text;
    EXPECT_EQ(d.Digits.get_str(), row.digits) << row.text;
    EXPECT_EQ(d.Exponent, row.exponent) << row.text;
    EXPECT_EQ(d.Count, row.count) << row.text;
  }
}

// GMP compares rationals correctly only in lowest terms, so these rows also need ToRational to
// reduce: 0.0008 is read as 8 * 10^-4 and must come out as 1/1250.
TEST(ReadExactDecimal, ToRationalIsTheDecimal) {
  TExactDecimal d;
  ASSERT_TRUE(ReadExactDecimal("-12.50", '.', 100, d));
  EXPECT_EQ(ToRational(d), mpq_class(-25, 2));
  ASSERT_TRUE(ReadExactDecimal("4e3", '.', 100, d));
  EXPECT_EQ(ToRational(d), mpq_class(4000));
  ASSERT_TRUE(ReadExactDecimal("0.0008", '.', 100, d));
  EXPECT_EQ(ToRational(d), mpq_class(1, 1250));
}

// Long texts are counted, not copied: only the significant digits matter.
TEST(ReadExactDecimal, CountsDigitsBeyondTheBound) {
  TExactDecimal d;
  const std::string zeros(1'000'000, '0');
  ASSERT_TRUE(ReadExactDecimal("0." + zeros + "1", '.', 10, d));
  EXPECT_EQ(d.Digits, 1);
  EXPECT_EQ(d.Exponent, -1'000'001);
  // The million zeros after 42 raise the exponent to 1000000, and the written e-1000000 brings it
  // back to 0.
  ASSERT_TRUE(ReadExactDecimal(zeros + "42" + zeros + "e-1000000", '.', 10, d));
  EXPECT_EQ(d.Digits, 42);
  EXPECT_EQ(d.Exponent, 0);

  // 1, then 30000 threes, then 5 make 30002 significant digits, the last in the tenths. Too many
  // digits give false, not an exception, with Count and Exponent still filled in; Digits must be
  // 0, not the 42 left in d by the read before.
  const std::string many = "1" + std::string(30000, '3') + ".5";
  EXPECT_FALSE(ReadExactDecimal(many, '.', 20000, d));
  EXPECT_EQ(d.Count, 30002);
  EXPECT_EQ(d.Exponent, -1);
  EXPECT_EQ(d.Digits, 0);  // not read
}

// The exact reader takes exactly the texts StrToFloat takes, with the same
// reasons, but for StrToFloat's range.
TEST(ReadExactDecimal, RefusesWhatStrToFloatRefuses) {
  const char* const texts[] = {"",    " \t ", "abc", "1,5",   "1 000", "1.2.3", "0x10",  "inf",
                               "nan", "1e",   "1e+", ".",     "-",     "e5",    "1e5.5", "--1",
                               "1\n", "+-1",  "1e-", "1.5e3", "+.5",   "5.",    " 7 ",   "1e5000"};
  for (const char* text : texts) {
    std::string strToFloat = "accepted";
    try {
      StrToFloat(text, '.');
    } catch (const EConvertError& e) {
      // An out-of-range text such as 1e5000 is well formed, so it stays "accepted" here, as the
      // exact reader must take it.
      if (e.Reason() != EConvertError::TReason::OutOfRange)
        strToFloat = std::to_string(static_cast<int>(e.Reason()));
    }
    std::string exact = "accepted";
    try {
      TExactDecimal d;
      ReadExactDecimal(text, '.', 100, d);
    } catch (const EConvertError& e) {
      exact = std::to_string(static_cast<int>(e.Reason()));
      EXPECT_EQ(e.Text(), text);
    }
    EXPECT_EQ(exact, strToFloat) << "«" << text << "»";
  }
}

struct TRationalRow {
  mpq_class value;
  const char* text;
};

mpq_class Decimal(const char* text) {
  TExactDecimal d;
  // EXPECT, since gtest's ASSERT macros return without a value and so cannot stand in a function
  // that returns one.
  EXPECT_TRUE(ReadExactDecimal(text, '.', 100, d));
  return ToRational(d);
}

TEST(ExactToStr, RoundsToFifteenDigitsInFloatToStrLayout) {
  // The layout follows the rounded value, not the given one: 999999999999999.5 rounds up to 10^15,
  // which no longer fits 15 integer digits and prints as 1E15, while 999999999999999.4999 stays
  // plain.
  const TRationalRow rows[] = {
      {mpq_class(0), "0"},
      {mpq_class(1, 3), "0.333333333333333"},
      {mpq_class(2, 3), "0.666666666666667"},
      {mpq_class(-1, 300000), "-3.33333333333333E-6"},
      {mpq_class(1, 100000), "0.00001"},
      {mpq_class(1, 1000000), "1E-6"},
      {mpq_class(5, 2), "2.5"},
      {Decimal("123456789012345"), "123456789012345"},
      {Decimal("999999999999999.4999"), "999999999999999"},
      {Decimal("999999999999999.5"), "1E15"},
      // Decimal ties, which no binary value has: to even.
      {Decimal("1.000000000000005"), "1"},
      {Decimal("1.000000000000015"), "1.00000000000002"},
      {Decimal("1.0000000000000050000000000000001"), "1.00000000000001"},
      {Decimal("99999999999999.95"), "100000000000000"},
      {Decimal("-0.0000099999999999999995"), "-0.00001"},
      {Decimal("0.00000999999999999999499"), "9.99999999999999E-6"},
      {Decimal("12345678901234567890"), "1.23456789012346E19"},
      {Decimal("3.6e-4951"), "3.6E-4951"},
      {Decimal("1e-30000"), "1E-30000"},
      {Decimal("7.77777777777777777e30000"), "7.77777777777778E30000"},
  };
  for (const TRationalRow& row : rows) EXPECT_EQ(ExactToStr(row.value, '.'), row.text) << row.text;
  EXPECT_EQ(ExactToStr(mpq_class(-5, 2), ','), "-2,5");
  EXPECT_EQ(ExactToStr(mpq_class(1, 3000000), ','), "3,33333333333333E-7");
}

// The rational equal to v, which must be finite. An Extended has 64 significant bits, so |f| *
// 2^64 is a whole number m and |v| = m * 2^(e - 64) with nothing rounded. For 1.0, f is 0.5 and e
// is 1, so m is 2^63 and the shift -63.
mpq_class ExactValue(Extended v) {
  int e = 0;
  const Extended f = std::frexp(v, &e);  // |f| in [0.5, 1), also for denormals
  const auto m = static_cast<uint64_t>(std::ldexp(std::fabs(f), 64));
  // Passed as decimal text, so that all 64 bits arrive whatever the width of long.
  mpq_class q(mpz_class(std::to_string(m)));
  mpz_class power = 1;
  const long shift = e - 64;
  mpz_mul_2exp(power.get_mpz_t(), power.get_mpz_t(), static_cast<mp_bitcnt_t>(std::labs(shift)));
  if (shift >= 0)
    q *= power;
  else
    q /= power;
  return v < 0 ? mpq_class(-q) : q;
}

// Where the extended value is exact, its rational must print as FloatToStr
// prints the value, across the whole range, denormals included.
TEST(ExactToStr, AgreesWithFloatToStrOnExactValues) {
  // The last two are exact ties at the 15th digit, one on each side of even: ...3425 goes down to
  // ...342E and ...3435 up to ...344E.
  std::vector<Extended> values = {1.0L,
                                  0.1L,
                                  1e15L,
                                  999999999999999.5L,
                                  99999999999999.95L,
                                  0x1p-16445L,
                                  std::numeric_limits<Extended>::max(),
                                  1234567890123425.0L,
                                  1234567890123435.0L};
  std::mt19937_64 random(7);
  // About 10^-25 to 10^36, so that both plain and exponent layouts come up often.
  std::uniform_int_distribution<int> nearExponent(-80, 120);
  // The ends keep the scaling exact: a 64-bit integer times 2^-16445 is a multiple of the smallest
  // denormal, and times 2^16320 it stays below 2^16384, the overflow limit.
  std::uniform_int_distribution<int> anyExponent(-16445, 16320);
  for (int i = 0; i < 3000; ++i) {
    // The top bit is forced on, so f lies in [0.5, 1) and uses the full 64-bit significand.
    const Extended f = static_cast<Extended>(random() | (1ULL << 63)) * 0x1p-64L;
    values.push_back(std::ldexp(f, nearExponent(random)));
    values.push_back(std::ldexp(static_cast<Extended>(random()), anyExponent(random)));
  }
  for (Extended v : values)
    for (Extended s : {v, -v}) {
      // Infinity has no rational, and a rational zero cannot carry the sign of -0.
      if (s == 0 || !std::isfinite(s)) continue;
      ASSERT_EQ(ExactToStr(ExactValue(s), '.'), FloatToStr(s, '.')) << std::hexfloat << s;
    }
}

}  // namespace
