// StrToFloat against the C library's reading on long texts at any magnitude,
// where the 128-bit product reads them: random texts of 15 to 21 digits over
// the whole exponent range, and texts next to the points where the rounding
// turns (halfway between two 64-bit values, the denormals' edges, the
// largest finite value), random texts of 22 to 38 digits, and texts whose
// digits are multiples of 5^j at k = -j, where the exact quotient is retried;
// INTERSECT3D_GATE_CASES of each (10^7 random texts by default). Reports how
// often the product left a text to the library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "gate_cases.h"
#include "numbers/buffer_reading.h"
#include "numbers/number_syntax.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"

namespace {

// The text as the reading sees it, told from its parts.
TDecimalShape ShapeOf(const std::string& text) {
  TNumberParts parts;
  if (SplitNumberText(text, '.', parts) != TNumberSyntax::Number) std::abort();
  TDecimalShape d;
  d.Negative = parts.Negative;
  for (const char c : std::string(parts.Whole) + std::string(parts.Fraction)) {
    if (d.Significant == 0 && c == '0') continue;
    if (d.Significant < 19)
      d.Digits = d.Digits * 10 + static_cast<unsigned>(c - '0');
    else if (d.Significant < 38)
      d.LowDigits = d.LowDigits * 10 + static_cast<unsigned>(c - '0');
    ++d.Significant;
  }
  d.FractionDigits = parts.Fraction.size();
  d.NegativeExponent = parts.NegativeExponent;
  d.Exponent = parts.Exponent.empty() ? 0 : std::stoll(std::string(parts.Exponent));
  return d;
}

struct TTally {
  long Texts = 0;
  long OneRounding = 0;
  long Product = 0;
  long Library = 0;
  long OutOfRange = 0;
  long Denormals = 0;
  long Zeros = 0;
  long Largest = 0;
  long AtOnce = 0;  // read by the batch tool's reading of many texts at once
};

// Same bits or the same refusal as the library, through StrToFloat and
// through the product reading alone where it decides.
void ExpectSameAsLibrary(const std::string& text, TTally& tally) {
  ++tally.Texts;
  Extended reference = 0;
  bool refused = false;
  try {
    reference = StrToFloatByLibrary(text, '.');
  } catch (const EConvertError& e) {
    ASSERT_EQ(e.Reason(), EConvertError::TReason::OutOfRange) << text;
    refused = true;
  }
  try {
    const Extended fast = StrToFloat(text, '.');
    ASSERT_FALSE(refused) << text;
    ASSERT_EQ(fast, reference) << text;
    ASSERT_EQ(std::signbit(fast), std::signbit(reference)) << text;
  } catch (const EConvertError& e) {
    ASSERT_TRUE(refused) << text;
  }
  // As the batch tool reads it: inside a line, more digits after it.
  std::vector<char> buffer(text.size() + kReadPastText, '7');
  std::memcpy(buffer.data(), text.data(), text.size());
  const std::string_view view(buffer.data(), text.size());
  Extended many = 0;
  Extended* const slot = &many;
  if (TryStrToFloatsInBuffer(&view, 1, '.', &slot) & 1) {
    ++tally.AtOnce;
    ASSERT_FALSE(refused) << text;
    ASSERT_EQ(many, reference) << text;
    ASSERT_EQ(std::signbit(many), std::signbit(reference)) << text;
  }
  Extended unread = 0;
  EConvertError::TReason reason{};
  ASSERT_EQ(TryStrToFloatLeftUnread(view, '.', unread, reason), !refused) << text;
  if (!refused) {
    ASSERT_EQ(unread, reference) << text;
    ASSERT_EQ(std::signbit(unread), std::signbit(reference)) << text;
  }
  const TDecimalShape d = ShapeOf(text);
  Extended value = 0;
  if (ExactDecimalValue(d, value)) {
    ++tally.OneRounding;
    return;
  }
  switch (ProductDecimalShapeValue(d, value)) {
    case TProductReading::Value:
      ++tally.Product;
      ASSERT_FALSE(refused) << text;
      ASSERT_EQ(value, reference) << text;
      ASSERT_EQ(std::signbit(value), std::signbit(reference)) << text;
      break;
    case TProductReading::OutOfRange:
      ++tally.Product;
      ASSERT_TRUE(refused) << text;
      break;
    case TProductReading::Undecided: ++tally.Library; break;
  }
  const Extended a = std::fabs(reference);
  if (refused) ++tally.OutOfRange;
  if (!refused && a == 0) ++tally.Zeros;
  if (std::fpclassify(a) == FP_SUBNORMAL) ++tally.Denormals;
  if (!refused && a != 0 && std::ilogb(a) >= 16300) ++tally.Largest;
}

void Report(const char* what, const TTally& t) {
  std::printf(
      "%s: %ld texts; one rounding %ld, product %ld, left to the library %ld (%.4f%% of those "
      "past one rounding); out of range %ld, zeros %ld, denormals %ld, largest %ld; read at "
      "once %ld\n",
      what, t.Texts, t.OneRounding, t.Product, t.Library,
      100.0 * static_cast<double>(t.Library) /
          static_cast<double>(std::max(1L, t.Product + t.Library)),
      t.OutOfRange, t.Zeros, t.Denormals, t.Largest, t.AtOnce);
}

std::string RandomDigits(std::mt19937_64& random, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
  return s;
}

// n texts of fewest to fewest + spread - 1 digits, the separator anywhere
// or nowhere, an exponent that puts the value anywhere from below half the
// smallest denormal to past the largest finite value.
void ExpectRandomTextsSameAsLibrary(uint64_t seed, long n, int fewest, int spread,
                                    const char* name) {
  std::mt19937_64 random(seed);
  TTally tally;
  for (long i = 0; i < n; ++i) {
    const int digits = fewest + static_cast<int>(random() % static_cast<unsigned>(spread));
    std::string d = RandomDigits(random, digits);
    if (d[0] == '0') d[0] = static_cast<char>('1' + random() % 9);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    std::string text = random() % 2 ? "-" : "";
    text += d.substr(0, static_cast<size_t>(point));
    if (point < digits || random() % 2) text += "." + d.substr(static_cast<size_t>(point));
    // The value's decimal exponent from -4975 to 4940.
    const int magnitude = static_cast<int>(random() % 9916) - 4975;
    text += "e" + std::to_string(magnitude - point + 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(text, tally));
  }
  Report(name, tally);
  for (const long drawn :
       {tally.Product, tally.OutOfRange, tally.Zeros, tally.Denormals, tally.Largest})
    EXPECT_GT(drawn, n / 2000);
}

TEST(DecimalProductGate, RandomLongTextsAtAnyMagnitude) {
  ExpectRandomTextsSameAsLibrary(20261226, GateCases(10000000), 15, 7, "random");
}

// Where the digits past the 19th reach the product.
TEST(DecimalProductGate, RandomTextsOf22To38Digits) {
  ExpectRandomTextsSameAsLibrary(20261228, GateCases(1000000), 22, 17, "22 to 38 digits");
}

// digits x 10^k written with k = -places: as places after the point, or
// with an exponent when there are more places than digits.
std::string TextWithPlaces(const mpz_class& digits, long places, bool negative) {
  std::string d = digits.get_str();
  std::string text = negative ? "-" : "";
  if (places < static_cast<long>(d.size()))
    text += d.substr(0, d.size() - static_cast<size_t>(places)) + "." +
            d.substr(d.size() - static_cast<size_t>(places));
  else
    text += d + "e-" + std::to_string(places);
  return text;
}

// Texts whose digits are w x 5^j at k = -j, the value w x 2^-j, where the
// product may leave a tie or an exact value undecided and the exact quotient
// decides: w a 65-bit odd number (a tie between 64-bit neighbours) and its
// neighbours, w of any length that fits 38 digits, and the digits one or two
// units away (no longer a multiple: for the library). Past k = -27 the same
// and halfway points approached by 38 digits, as the reviewer's texts at
// k = -55, which the product or the library must read alike.
TEST(DecimalProductGate, TextsAtTheExactQuotientRetry) {
  std::mt19937_64 random(20261229);
  const long n = GateCases(1000, 10000);
  const mpz_class limit = [] {
    mpz_class l;
    mpz_ui_pow_ui(l.get_mpz_t(), 10, 38);
    return l;
  }();
  const mpz_class two64 = mpz_class(1) << 64;
  TTally retry, beyond;
  long ties = 0;
  auto random128 = [&](const mpz_class& below) {
    const mpz_class r = (mpz_class(static_cast<unsigned long>(random())) << 64) +
                        static_cast<unsigned long>(random());
    return mpz_class(r % below);
  };
  for (long j = 1; j <= 55; ++j) {
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(j));
    const mpz_class most = limit / five;  // w below this keeps 38 digits
    TTally& tally = j <= 27 ? retry : beyond;
    for (long i = 0; i < n; ++i) {
      std::vector<mpz_class> ws;
      if (most > two64) {
        // A tie: 2^64 <= w < 2^65, odd.
        const mpz_class span = std::min(most, mpz_class(two64 * 2)) - two64;
        mpz_class w = two64 + random128(span);
        if (w % 2 == 0) w += 1;
        if (w >= most) w -= 2;
        ties += 1;
        for (const long step : {0, 1, -1, 2, -2}) ws.push_back(w + step);
      }
      // Any length, up to the largest that fits.
      const int bits = 1 + static_cast<int>(random() % mpz_sizeinbase(most.get_mpz_t(), 2));
      mpz_class w = random128(mpz_class(1) << static_cast<mp_bitcnt_t>(bits)) + 1;
      if (w >= most) w = most - 1;
      ws.push_back(w);
      ws.push_back(most - 1 - random128(mpz_class(1000)));
      for (const mpz_class& v : ws) {
        if (v < 1 || v >= most) continue;
        const mpz_class digits = v * five;
        const bool negative = random() % 2 != 0;
        for (const long off : {0, 1, -1, 2}) {
          const mpz_class d = digits + off;
          if (d < 1 || d >= limit) continue;
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(TextWithPlaces(d, j, negative), tally));
        }
      }
    }
    if (j > 27) {
      // Halfway points between 64-bit neighbours, by 38 digits at k = -j.
      for (long i = 0; i < n; ++i) {
        const mpz_class odd =
            (mpz_class(static_cast<unsigned long>(random() | (1ULL << 63))) << 1) + 1;
        // odd x 2^-s has 38 digits before 10^-j when it lies in [10^(37-j), 10^(38-j)).
        const long s =
            static_cast<long>(std::floor((static_cast<double>(j) - 37.5) * 3.3219280948873623)) +
            65;
        mpz_class scaled = odd * five;  // odd x 10^j x 2^-s = odd x 5^j x 2^(j-s)
        if (j >= s)
          scaled <<= static_cast<mp_bitcnt_t>(j - s);
        else
          scaled >>= static_cast<mp_bitcnt_t>(s - j);
        for (const long off : {0, 1}) {
          const mpz_class d = scaled + off;
          if (d < 1 || d >= limit) continue;
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(TextWithPlaces(d, j, false), beyond));
        }
      }
    }
  }
  for (const char* text :
       {"97431832101932147443294525146484375000e-55", "9.7431832101932147443294525146484375000e-18",
        "0.0000000000000000097431832101932147443294525146484375000",
        "4.8715916050966073721647262573242187500e-18",
        "1.2178979012741518430411815643310546875e-18"})
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(text, beyond));
  Report("multiples of 5^j at k = -j, j = 1..27", retry);
  Report("k = -28..-55", beyond);
  std::printf("ties %ld\n", ties);
  EXPECT_GT(retry.Product, 0);
  EXPECT_GT(retry.Library, 0);
  EXPECT_GT(beyond.Product, 0);
  EXPECT_GT(ties, 0);
}

// The first digits of the exact binary value odd x 2^e, truncated and one
// unit more in the last: texts either side of it, as near as that many
// digits come.
// Ties counts the texts that are the halfway point itself.
void TextsBeside(const mpz_class& odd, long e, int digits, std::vector<std::string>& texts,
                 long& ties) {
  mpz_class n = odd;
  if (e >= 0) {
    n <<= static_cast<mp_bitcnt_t>(e);
  } else {
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(-e));
    n *= five;
  }
  // n x 10^min(e, 0) is the value exactly.
  const std::string all = n.get_str();
  const long power = (e < 0 ? e : 0) + static_cast<long>(all.size()) - digits;
  const std::string kept = all.substr(0, static_cast<size_t>(digits));
  if (all.find_first_not_of('0', kept.size()) == std::string::npos) ties += 2;
  const mpz_class next = mpz_class(kept) + 1;
  for (const std::string& d : {kept, next.get_str()}) {
    texts.push_back(d + "e" + std::to_string(power));
    texts.push_back("-" + d.substr(0, 1) + "." + d.substr(1) + "e" +
                    std::to_string(power + static_cast<long>(d.size()) - 1));
  }
}

// Halfway points between 64-bit neighbours at random magnitudes and at the
// edges: half the smallest denormal and the points past it, the denormals'
// top, the smallest normal, halfway past the largest finite value; each
// approached by 15 to 21 digits from both sides, or hit when that many
// digits hold it; the edges also by 39 to 45 digits, whose first 38 do not
// decide.
TEST(DecimalProductGate, TextsBesideTheTurningPoints) {
  std::mt19937_64 random(20261227);
  const long n = GateCases(200000);
  std::vector<std::string> texts;
  const mpz_class two64 = mpz_class(1) << 64;
  const struct {
    mpz_class odd;
    long e;
  } edges[] = {{1, -16446},
               {3, -16446},
               {5, -16446},
               {two64 - 1, -16446},
               {two64 + 1, -16446},
               {2 * two64 - 1, 16319},
               {2 * two64 - 3, 16319},
               // Halfway past the largest significand of a binade: the
               // rounding carries into the next.
               {2 * two64 - 1, -1000},
               {2 * two64 - 1, 1000},
               {2 * two64 - 1, -16000}};
  long ties = 0;
  for (const auto& edge : edges)
    for (int digits = 15; digits <= 45; digits += digits == 21 ? 18 : 1)
      TextsBeside(edge.odd, edge.e, digits, texts, ties);
  for (long i = 0; i < n / 28; ++i) {
    const mpz_class odd = (mpz_class(static_cast<unsigned long>(random() | (1ULL << 63))) << 1) + 1;
    const long e = static_cast<long>(random() % 32830) - 16510;
    TextsBeside(odd, e, 15 + static_cast<int>(random() % 7), texts, ties);
    // Well within the range too, where the digits carry more of the value.
    TextsBeside(odd, static_cast<long>(random() % 400) - 200, 15 + static_cast<int>(random() % 7),
                texts, ties);
  }
  TTally tally;
  for (const std::string& text : texts) ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(text, tally));
  Report("beside the turning points", tally);
  std::printf("ties %ld\n", ties);
  for (const long drawn : {tally.Product, tally.Library, tally.OutOfRange, tally.Zeros,
                           tally.Denormals, tally.Largest, ties, tally.AtOnce})
    EXPECT_GT(drawn, 0);
}

// Halfway points between 64-bit neighbours from 2^-44 to 2^-4, approached
// by 15 to 18 digits written with zeros before them ("0.000123..."), as
// exact decimals of binary fractions print: the batch tool reads them at
// once, by one rounding down to 10^-27 and by the product past it. (No
// tie: a 65-bit odd number over 2^69 or more needs more digits.)
TEST(DecimalProductGate, FractionsWithZerosBeforeTheirDigits) {
  std::mt19937_64 random(20270104);
  const long n = GateCases(200000);
  TTally tally;
  long ties = 0;
  for (long i = 0; i < n; ++i) {
    const mpz_class odd = (mpz_class(static_cast<unsigned long>(random() | (1ULL << 63))) << 1) + 1;
    const long e = -65 - 4 - static_cast<long>(random() % 41);
    std::vector<std::string> texts;
    TextsBeside(odd, e, 15 + static_cast<int>(random() % 4), texts, ties);
    // Back from d e p (texts[0], texts[2]) to 0.000d.
    for (const size_t at : {size_t{0}, size_t{2}}) {
      const std::string& t = texts[at];
      const size_t mark = t.find('e');
      const std::string d = t.substr(0, mark);
      const long places = -std::stol(t.substr(mark + 1));
      if (places < static_cast<long>(d.size())) continue;
      const std::string text = std::string(random() % 2 ? "-" : "") + "0." +
                               std::string(static_cast<size_t>(places) - d.size(), '0') + d;
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsLibrary(text, tally));
    }
  }
  Report("fractions with zeros before their digits", tally);
  EXPECT_GT(tally.AtOnce, tally.Texts / 2);
  EXPECT_GT(tally.Product, tally.Texts / 100);
}

}  // namespace
