// The number text at every magnitude (numbers/wide_digits.h) against the C
// library's, byte for byte: FloatToStr's 15 digits on 10^7 values and the
// round-trip text on a tenth as many (INTERSECT3D_GATE_CASES sets the first
// count, the second a tenth of it), drawn over the whole range, denormals and the largest
// values included, near-ties of the 15-digit rounding, powers of ten and of
// two, both signs; each asserting that those shapes were drawn, and
// reporting how often the product left the digits to the library.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gate_cases.h"
#include "numbers/decimal_digits.h"
#include "numbers/extended_bits.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"
#include "numbers/round_trip_text.h"
#include "numbers/wide_digits.h"

namespace {

std::string Bits(Extended v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

std::string Digits(std::mt19937_64& random, int n) {
  std::string d;
  for (int i = 0; i < n; ++i) d += static_cast<char>('0' + random() % 10);
  return d;
}

// The tails after 15 digits that make near-ties of the 15-digit rounding.
const char* const kNearTieTails[] = {"5",
                                     "50000000000001",
                                     "4999999999999",
                                     "5000000000000000000001",
                                     "49999999999999999999",
                                     "500000001",
                                     "49999"};

Extended Generated(std::mt19937_64& random, long i) {
  const int kind = static_cast<int>(i % 8);
  Extended v = 0;
  switch (kind) {
    case 0:  // any normal value
      v = ExtendedFromBits(random() | (1ULL << 63), static_cast<unsigned>(1 + random() % 0x7FFE));
      break;
    case 1:  // about 1e-1200 to 1e-4950, as coordinates scaled that far are
      v = ExtendedFromBits(random() | (1ULL << 63), static_cast<unsigned>(1 + random() % 12400));
      break;
    case 2:  // denormals, of every length
      v = ExtendedFromBits(random() >> (1 + random() % 63), 0);
      break;
    case 3: {  // the largest values, or the smallest normals
      const auto binade = static_cast<unsigned>(random() % 80);
      v = ExtendedFromBits(random() | (1ULL << 63), random() % 2 ? 0x7FFE - binade : 1 + binade);
      break;
    }
    case 4: {  // a power of ten, or a few units in the last place from one
      const int k = static_cast<int>(random() % 9884) - 4951;
      v = StrToFloat("1e" + std::to_string(k), '.');
      for (uint64_t n = random() % 4; n > 0; --n)
        v = std::nextafter(v, random() % 2 ? 0.0L : std::numeric_limits<Extended>::infinity());
      break;
    }
    case 5: {  // a power of two, or one unit from it
      v = std::ldexp(1.0L, static_cast<int>(random() % 32829) - 16445);
      const uint64_t step = random() % 3;
      if (step != 0)
        v = std::nextafter(v, step == 1 ? 0.0L : std::numeric_limits<Extended>::infinity());
      break;
    }
    case 6: {  // 15 digits, then 5000... or 4999...: near-ties at any magnitude
      const std::string text = std::to_string(1 + random() % 9) + "." + Digits(random, 14) +
                               kNearTieTails[random() % (sizeof kNearTieTails / sizeof(char*))] +
                               "e" + std::to_string(static_cast<int>(random() % 9880) - 4948);
      v = StrToFloat(text, '.');
      break;
    }
    default: {  // short decimals at any magnitude, as scaled inputs print
      std::string text = std::to_string(random() % 1000000);
      const std::string k = std::to_string(static_cast<int>(random() % 9870) - 4945);
      v = StrToFloat((text += "e") += k, '.');
      break;
    }
  }
  return random() % 2 ? -v : v;
}

// The significant digits of a text, as the layout writes them.
std::string Significant(const std::string& text) {
  std::string d = text.substr(0, text.find('E'));
  std::erase_if(d, [](char c) { return c < '0' || c > '9'; });
  const size_t first = d.find_first_not_of('0');
  if (first == std::string::npos) return "";
  d = d.substr(first);
  d.erase(d.find_last_not_of('0') + 1);
  return d;
}

// The shapes both gates mean to cover, from the value and the library's text.
struct TShapes {
  long Denormals = 0;
  long Largest = 0;   // within 2^84 of the largest finite value
  long Smallest = 0;  // normal, within 2^84 of the smallest normal
  long PowersOfTen = 0;
  long PowersOfTwo = 0;
  long NearTies = 0;  // the exact value's 16th to 19th digits 5000 or 4999
  long Negative = 0;
  long Positive = 0;
  long Bins[16] = {};  // the binary exponent's range in sixteen parts

  void Count(Extended v, const std::string& text) {
    const Extended a = std::fabs(v);
    if (a == 0 || !std::isfinite(a)) return;
    ++(v < 0 ? Negative : Positive);
    if (std::fpclassify(a) == FP_SUBNORMAL) ++Denormals;
    const int exponent = std::ilogb(a);
    if (exponent >= 16300) ++Largest;
    if (exponent <= -16300 && std::fpclassify(a) == FP_NORMAL) ++Smallest;
    ++Bins[(exponent + 16446) * 16 / (16384 + 16446)];
    if (Significant(text) == "1") ++PowersOfTen;
    int e2 = 0;
    if (std::frexp(a, &e2) == 0.5L) ++PowersOfTwo;
  }

  void CountNearTie(Extended v) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.24Le", std::fabs(v));
    const std::string d = std::string(1, digits[0]) + std::string(digits + 2, 24);
    const std::string tail = d.substr(15, 4);
    if (tail == "5000" || tail == "4999") ++NearTies;
  }

  void ExpectEachDrawn(long n) const {
    for (const long drawn :
         {Denormals, Largest, Smallest, PowersOfTen, PowersOfTwo, NearTies, Negative, Positive})
      EXPECT_GT(drawn, n / 100);
    for (const long drawn : Bins) EXPECT_GT(drawn, n / 1000);
    std::printf(
        "denormals %ld, largest %ld, smallest normals %ld, powers of ten %ld, powers of two %ld, "
        "near-ties %ld, negative %ld, positive %ld of %ld\n",
        Denormals, Largest, Smallest, PowersOfTen, PowersOfTwo, NearTies, Negative, Positive, n);
  }
};

// Where the 80-bit range ends and turns, every power of ten and of two with
// its neighbours: both texts, both signs.
TEST(WideDigitsGate, EdgesOfTheRangeAndEveryPower) {
  using TLimits = std::numeric_limits<Extended>;
  std::vector<Extended> rows = {TLimits::max(),
                                TLimits::min(),
                                TLimits::denorm_min(),
                                std::nextafter(TLimits::min(), 0.0L),
                                std::nextafter(TLimits::min(), 1.0L),
                                std::nextafter(TLimits::max(), 0.0L),
                                2 * TLimits::denorm_min(),
                                3 * TLimits::denorm_min()};
  for (int k = -4951; k <= 4932; ++k) {
    const Extended p = StrToFloat("1e" + std::to_string(k), '.');
    if (p == 0 || !std::isfinite(p)) continue;
    rows.insert(rows.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, TLimits::infinity())});
  }
  for (int k = -16445; k <= 16383; ++k) {
    const Extended p = std::ldexp(1.0L, k);
    rows.insert(rows.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, TLimits::infinity())});
  }
  for (const Extended v : rows) {
    for (const Extended s : {v, -v}) {
      ASSERT_EQ(FloatToStr(s, '.'), FloatToStrByLibrary(s, '.')) << Bits(s);
      ASSERT_EQ(FloatToStr(s, ','), FloatToStrByLibrary(s, ',')) << Bits(s);
      ASSERT_EQ(FloatToRoundTripStr(s), FloatToRoundTripStrByLibrary(s)) << Bits(s);
    }
  }
}

TEST(WideDigitsGate, FifteenDigitsAtEveryMagnitude) {
  std::mt19937_64 random(20270104);
  const long n = GateCases(10000000);
  TShapes shapes;
  long wide = 0;
  long undecided = 0;
  for (long i = 0; i < n; ++i) {
    const Extended v = Generated(random, i);
    const char separator = i % 3 == 0 ? ',' : '.';
    const std::string expected = FloatToStrByLibrary(v, separator);
    char buf[kFloatCharsRoom];
    ASSERT_EQ(std::string(buf, FloatToChars(v, separator, buf)), expected) << Bits(v);
    shapes.Count(v, expected);
    if (i % 8 == 6) shapes.CountNearTie(v);
    // The values the product serves, and those it left to the library.
    TBinaryValue b;
    TDigits15 d;
    if (DecomposeFinite(v, b) && !RoundTo15DigitsExact(b.Significand, b.Exponent, d)) {
      ++wide;
      if (!RoundTo15DigitsWide(b.Significand, b.Exponent, d)) ++undecided;
    }
  }
  shapes.ExpectEachDrawn(n);
  EXPECT_GT(wide, n / 2);
  std::printf("by the product %ld, left to the library %ld\n", wide, undecided);
}

TEST(WideDigitsGate, RoundTripAtEveryMagnitude) {
  std::mt19937_64 random(20270105);
  const long n = GateCases(1000000, 10);
  TShapes shapes;
  long wide = 0;
  long undecided = 0;
  long shortTexts = 0;
  long longTexts = 0;
  for (long i = 0; i < n; ++i) {
    const Extended v = Generated(random, i);
    const std::string expected = FloatToRoundTripStrByLibrary(v);
    char buf[kMaxRoundTripText];
    ASSERT_EQ(std::string(buf, FloatToRoundTripChars(v, buf)), expected) << Bits(v);
    shapes.Count(v, expected);
    if (i % 8 == 6) shapes.CountNearTie(v);
    const size_t digits = Significant(expected).size();
    if (digits <= 6) ++shortTexts;
    if (digits >= 20) ++longTexts;
    // Outside 1e-31..1e49 no value is on a boundary exactly
    // (numbers/wide_digits.cpp), and the product serves every value there.
    TBinaryValue b;
    const Extended a = std::fabs(v);
    if (DecomposeFinite(v, b) && (a < 1e-31L || a > 1e49L)) {
      ++wide;
      char d[24];
      int count = 0;
      int exponent = 0;
      if (!ShortestDigitsWide(b, d, count, exponent)) ++undecided;
    }
  }
  shapes.ExpectEachDrawn(n);
  EXPECT_GT(shortTexts, n / 100);
  EXPECT_GT(longTexts, n / 100);
  EXPECT_GT(wide, n / 2);
  std::printf("short texts %ld, long texts %ld; by the product %ld, left to the library %ld\n",
              shortTexts, longTexts, wide, undecided);
}

}  // namespace
