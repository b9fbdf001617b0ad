// The fast number text against the straightforward conversions over the C
// library, on the boundary rows and on 10^6 random inputs of each kind
// (INTERSECT3D_GATE_CASES sets another count), each kind asserting that the
// shapes it means to cover were drawn. Over 500 lines because each kind's
// generator sits beside its gate, so a kind is read in one place.
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "exact/exact_decimal.h"
#include "exact/exact_line.h"
#include "gate_cases.h"
#include "numbers/extended_bits.h"
#include "numbers/int128.h"
#include "numbers/number_syntax.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"

namespace {

std::string Bits(Extended v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

void ExpectSameText(Extended v, char separator) {
  ASSERT_EQ(FloatToStr(v, separator), FloatToStrByLibrary(v, separator)) << Bits(v);
}

TEST(NumberGate, FormattingBoundaryRows) {
  std::vector<Extended> rows = {
      0.0L, -0.0L, std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
      std::numeric_limits<Extended>::denorm_min(), 0x1.fffffffffffffffep-16383L,
      std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN(),
      // Exact ties at the 16th digit, and their neighbours.
      1234567890123425.0L, 1234567890123435.0L, 999999999999999.5L, 99999999999999.95L, 0.5L, 0.25L,
      0.125L, 1.0L / 3, 2.0L / 3, 0x1p63L, 0x1p64L, 0x1.fffffffffffffffep63L};
  for (int k = -4951; k <= 4932; k += k < -60 || k > 60 ? 37 : 1) {
    const Extended p = std::pow(10.0L, static_cast<Extended>(k));
    if (!std::isfinite(p) || p == 0) continue;
    rows.push_back(p);
    rows.push_back(std::nextafter(p, 0.0L));
    rows.push_back(std::nextafter(p, 2 * p));
  }
  for (long long m = 100000000000000LL; m < 100000000000000LL + 30; ++m)
    for (const Extended tail : {5.0L, 4.0L, 6.0L, 50.0L, 500.0L})
      for (const Extended scale : {1.0L, 10.0L, 1000.0L, 0.1L, 0.001L})
        rows.push_back((static_cast<Extended>(m) * 10 + tail) * scale);
  // Exact ties at the 15th digit with binary places: an integer part of
  // 16 - k digits and an odd number of 2^-k, whose last decimal is a 5; and
  // the values either side of each.
  for (int k = 1; k <= 12; ++k) {
    for (const long long head : {1LL, 4LL, 7LL, 9LL}) {
      long long whole = head;
      for (int d = 1; d < 16 - k; ++d) whole = whole * 10 + (d * 7 + head) % 10;
      for (const long long odd : {1LL, 3LL, (1LL << k) - 1}) {
        const Extended tie =
            static_cast<Extended>(whole) + std::ldexp(static_cast<Extended>(odd), -k);
        rows.insert(rows.end(), {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 2 * tie)});
      }
    }
  }
  // The short texts' edges: eight digits and nine, eleven binary places and
  // twelve, odd parts either side of 2^27, shifts either side of 2^26, and
  // magnitudes below 1 with the most zeros after the separator.
  for (int k = 0; k <= 12; ++k)
    for (const long long odd : {1LL, 3LL, 5LL, 7LL, 99999999LL, 100000001LL, 19999999LL,
                                (1LL << 27) - 1, (1LL << 27) + 1, 12207031LL, 390625LL})
      rows.push_back(std::ldexp(static_cast<Extended>(odd), -k));
  for (int j = 0; j <= 28; ++j)
    for (const long long odd : {1LL, 3LL, 95LL, 1490116LL + 1, (1LL << 27) - 1})
      rows.push_back(std::ldexp(static_cast<Extended>(odd), j));
  rows.insert(rows.end(), {99999999.0L, 100000000.0L, 9999999.5L, 0.5L, 0.75L, 38.75L, 100.25L,
                           0x1p-11L, 3 * 0x1p-11L, 0x1p-12L, 0x1p26L, 0x1p27L, 67108863.5L});
  // Carries into the next power of ten at every exponent of the integer
  // rounding, the fixed notation's edges among them.
  for (int k = -14; k <= 45; ++k) {
    const Extended p = std::pow(10.0L, static_cast<Extended>(k));
    for (const Extended below : {0.5L, 0.49L, 0.51L, 0.05L})
      rows.push_back((1e15L - below) * p / 1e15L);
  }
  rows.insert(rows.end(), {0.0000099999999999999995L, 0.00000999999999999999949L,
                           99999999999999.95L, 99999.999999999995L, 0x1p-20L, 0x1p-24L, 0x1p49L,
                           0x1p53L, 0x1p63L - 1, 1e-12L, 1e-13L, 1e43L, 1e44L});
  for (const Extended v : rows) {
    for (const char separator : {'.', ','}) {
      ExpectSameText(v, separator);
      ExpectSameText(-v, separator);
    }
  }
}

// Encodings no arithmetic makes: an unnormal (integer bit clear, exponent
// not zero), a pseudo-denormal (integer bit set, exponent zero), a
// pseudo-infinity. The fast path must leave them to the general one.
TEST(NumberGate, FormattingLeavesOddEncodingsToTheGeneralPath) {
  struct TBits {
    uint64_t Significand;
    uint16_t SignAndExponent;
  };
  const TBits rows[] = {{0x4000000000000000ULL, 0x3fff}, {0x0000000000000000ULL, 0x3fff},
                        {0x8000000000000001ULL, 0x0000}, {0x8000000000000000ULL, 0x8000},
                        {0x0000000000000000ULL, 0x7fff}, {0x4000000000000000ULL, 0xffff}};
  for (const TBits& row : rows) {
    ExpectSameText(ExtendedFromBits(row.Significand, row.SignAndExponent), '.');
  }
}

// Only the low ten bytes of an extended value are the value: whatever its
// padding holds, the text is that of the value alone.
TEST(NumberGate, FormattingIgnoresThePadding) {
  const Extended rows[] = {38.75L,
                           -46.0L,
                           0x1p-11L,
                           1.0L / 3,
                           -123456789012345.5L,
                           1e-7L,
                           1e300L,
                           0x1p-16400L,
                           0.0L,
                           -0.0L,
                           std::numeric_limits<Extended>::infinity(),
                           std::numeric_limits<Extended>::quiet_NaN()};
  for (const Extended v : rows) {
    for (const int fill : {0x00, 0x5A, 0xFF}) {
      unsigned char bytes[sizeof(Extended)];
      std::memset(bytes, fill, sizeof bytes);
      std::memcpy(bytes, &v, 10);
      Extended padded;  // the value's bytes, then the fill
      std::memcpy(&padded, bytes, sizeof padded);
      Extended clean = 0;
      std::memcpy(&clean, bytes, 10);
      char buf[kFloatCharsRoom];
      char* end = FloatToChars(padded, '.', buf);
      EXPECT_EQ(std::string(buf, end), FloatToStrByLibrary(clean, '.')) << Bits(v) << ' ' << fill;
    }
  }
}

// What a drawn value is, told from the value and the library's text alone:
// the shapes the random formatting gate means to cover.
struct TFormattingShapes {
  long Ties = 0;         // exactly halfway between two 15-digit texts
  long PowersOfTen = 0;  // printed as a power of ten, carries into one among them
  long Denormals = 0;
  long Largest = 0;     // within a factor 2^84 of the largest finite value
  long Short = 0;       // at most eight significant digits, read back as printed
  long Scientific = 0;  // printed with an exponent
  long Fixed = 0;

  // v and its text from the library, with separator.
  void Count(Extended v, const std::string& text, char separator) {
    const Extended a = std::fabs(v);
    if (a == 0 || !std::isfinite(a)) return;
    // Only a value of 16 significant digits, exact in binary, is a tie:
    // between 2^-60 and 2^64.
    if (a > 0x1p-60L && a < 0x1p64L) {
      char digits[64];
      std::snprintf(digits, sizeof digits, "%.30Le", a);
      // d.ddd...: the 16th significant digit a 5 and nothing after it.
      const std::string d = std::string(1, digits[0]) + std::string(digits + 2, 30);
      if (d[15] == '5' && d.find_first_not_of('0', 16) == std::string::npos) ++Ties;
    }
    if (std::fpclassify(a) == FP_SUBNORMAL) ++Denormals;
    if (std::ilogb(a) >= 16300) ++Largest;
    const size_t e = text.find('E');
    std::string significant = text.substr(0, e);
    std::erase_if(significant, [separator](char c) { return c == separator || c == '-'; });
    const size_t first = significant.find_first_not_of('0');
    significant = first == std::string::npos ? "" : significant.substr(first);
    significant.erase(significant.find_last_not_of('0') + 1);
    if (significant == "1") ++PowersOfTen;
    ++(e == std::string::npos ? Fixed : Scientific);
    if (significant.size() <= 8 && std::fabs(StrToFloatByLibrary(text, separator)) == a) ++Short;
  }
};

// Values of every kind the program prints: random significands over the
// fast range, short binary fractions, integers, any exponent at all, and
// the shapes random bits seldom give: values next to powers of ten, exact
// ties at the 15th digit, denormals and the largest values.
TEST(NumberGate, FormattingAgreesWithTheLibraryOnRandomValues) {
  std::mt19937_64 random(20261223);
  const long n = GateCases(1000000);
  TFormattingShapes shapes;
  for (long i = 0; i < n; ++i) {
    const uint64_t bits = random();
    Extended v;
    switch (i % 8) {
      case 0:
        v = std::ldexp(static_cast<Extended>(bits | (1ULL << 63)),
                       static_cast<int>(random() % 160) - 110);
        break;
      case 1:
        v = static_cast<Extended>(static_cast<int64_t>(bits) >> (random() % 60)) /
            static_cast<Extended>(1ULL << (random() % 12));
        break;
      case 2: v = static_cast<Extended>(static_cast<int64_t>(bits >> (random() % 64))); break;
      case 3:
        v = std::ldexp(static_cast<Extended>(bits), static_cast<int>(random() % 32830) - 16470);
        break;
      case 4: {  // a few units in the last place from a power of ten
        v = std::pow(10.0L, static_cast<Extended>(static_cast<int>(random() % 9880) - 4948));
        for (uint64_t k = random() % 4; k > 0; --k)
          v = std::nextafter(v, bits & 2 ? 0.0L : std::numeric_limits<Extended>::infinity());
        break;
      }
      case 5: {  // 16 - k digits before the point, an odd number of 2^-k after
        const int k = 1 + static_cast<int>(random() % 12);
        const auto low = static_cast<uint64_t>(std::pow(10.0L, static_cast<Extended>(15 - k)));
        const uint64_t whole = low + random() % (9 * low);
        const uint64_t odd = (random() % (1ULL << k)) | 1;
        v = static_cast<Extended>(whole) + std::ldexp(static_cast<Extended>(odd), -k);
        break;
      }
      case 6: v = std::ldexp(static_cast<Extended>(bits >> (random() % 64)), -16445); break;
      default:
        v = std::ldexp(static_cast<Extended>(bits | (1ULL << 63)),
                       16384 - 64 - static_cast<int>(random() % 80));
        break;
    }
    if (bits & 1) v = -v;
    const char separator = i % 2 ? ',' : '.';
    const std::string expected = FloatToStrByLibrary(v, separator);
    ASSERT_EQ(FloatToStr(v, separator), expected) << Bits(v);
    shapes.Count(v, expected, separator);
  }
  // Each shape drawn often enough for the comparison to have asked it.
  for (const long drawn : {shapes.Ties, shapes.PowersOfTen, shapes.Denormals, shapes.Largest,
                           shapes.Short, shapes.Scientific, shapes.Fixed})
    EXPECT_GT(drawn, n / 100);
  std::printf(
      "ties %ld, powers of ten %ld, denormals %ld, largest %ld, short %ld, "
      "scientific %ld, fixed %ld of %ld\n",
      shapes.Ties, shapes.PowersOfTen, shapes.Denormals, shapes.Largest, shapes.Short,
      shapes.Scientific, shapes.Fixed, n);
}

// The library's reading is left in *value and *reason (-1 for a number).
void ExpectSameValue(const std::string& text, char separator, Extended* value = nullptr,
                     int* reason = nullptr) {
  Extended fast = 0;
  Extended reference = 0;
  int fastReason = -1;
  int referenceReason = -1;
  try {
    fast = StrToFloat(text, separator);
  } catch (const EConvertError& e) {
    fastReason = static_cast<int>(e.Reason());
  }
  try {
    reference = StrToFloatByLibrary(text, separator);
  } catch (const EConvertError& e) {
    referenceReason = static_cast<int>(e.Reason());
  }
  if (value) *value = reference;
  if (reason) *reason = referenceReason;
  ASSERT_EQ(fastReason, referenceReason) << text;
  ASSERT_EQ(std::signbit(fast), std::signbit(reference)) << text;
  ASSERT_EQ(fast, reference) << text;

  // Inside a buffer, followed by bytes that would read as more digits, or
  // for the fast readers alone also as a number's other marks; allocated to
  // the byte, so that the sanitizer build sees any read past the room
  // promised.
  for (const char* after : {"7", "e.,-+E\x80"}) {
    std::vector<char> buffer(text.size() + kReadPastText);
    std::copy(text.begin(), text.end(), buffer.begin());
    for (size_t i = 0; i < kReadPastText; ++i)
      buffer[text.size() + i] = after[i % std::strlen(after)];
    const std::string_view view(buffer.data(), text.size());
    if (after[0] == '7') {
      Extended inBuffer = 0;
      int inBufferReason = -1;
      try {
        inBuffer = StrToFloatInBuffer(view, separator);
      } catch (const EConvertError& e) {
        inBufferReason = static_cast<int>(e.Reason());
      }
      ASSERT_EQ(inBufferReason, referenceReason) << text;
      ASSERT_EQ(std::signbit(inBuffer), std::signbit(reference)) << text;
      ASSERT_EQ(inBuffer, reference) << text;
      // The reading the batch tool gives what the fast path leaves unread.
      Extended unread = 0;
      EConvertError::TReason unreadReason{};
      const bool unreadRead = TryStrToFloatLeftUnread(view, separator, unread, unreadReason);
      ASSERT_EQ(unreadRead ? -1 : static_cast<int>(unreadReason), referenceReason) << text;
      if (unreadRead) {
        ASSERT_EQ(std::signbit(unread), std::signbit(reference)) << text;
        ASSERT_EQ(unread, reference) << text;
      }
    }

    // The reading of many texts at once: what it reads, it reads alike.
    Extended many = 0;
    Extended* const slot = &many;
    if (TryStrToFloatsInBuffer(&view, 1, separator, &slot) & 1) {
      ASSERT_EQ(referenceReason, -1) << text;
      ASSERT_EQ(std::signbit(many), std::signbit(reference)) << text;
      ASSERT_EQ(many, reference) << text;
    }
  }
}

TEST(NumberGate, ParsingBoundaryRows) {
  const char* const rows[] = {
      "0", "-0", "+0", "0e99999", "-0.000e-99999", "1.18973149535723176502e4932",
      "1.18973149535723176505e4932", "1.1897314953572317651e4932", "3.64519953188247460253e-4951",
      "1.82259976594123730126e-4951", "1.8225997659412373012e-4951", "1e-4951", "1e-4952",
      "3.3621031431120935063e-4932", "3.3621031431120935062e-4932",
      // Halfway between two extended values, and either side of it.
      "18446744073709551617", "18446744073709551616.5", "18446744073709551618",
      "9223372036854775809", "92233720368547758085", "9223372036854775808.5",
      "9223372036854775807e27", "9999999999999999999e27", "9999999999999999999e-27", "1e27", "1e28",
      "1e-27", "1e-28", "0.000000000000000000000000001", "123456789012345678.9",
      "1234567890123456789", "12345678901234567891", "0.1", "0.2", "0.3", "2.5", "1e400", "1e-400",
      "  7\t", "\t-.5e+1 ", "5.", ".5", "1e", "e1", "1e+", "--1", "1..2", "1.2.3", "", " ", "0x1p3",
      "inf", "nan", "1 2", "1,5", "00000000000000000000000000000000000001",
      "1000000000000000000000000000000000000000e-39",
      // Where the short and the full plain readings end: 16, 17 and 18
      // digits, 16 bytes, two exponent digits, powers of ten at 10^+-27 and
      // one past, in either spelling.
      "1234567890123456", "12345678901234567", "123456789012345678", "99999999999999999",
      "-9999999999999999", "0.000000000000001", "-.000000000000001", "1234567.89012345",
      "123456789012.3456", "9.9999999999999999", "9.99999999999999999", "-1.4180092082237733e5",
      "1.1889954184831833e-3", "5.8161175511906608E-9", "5.8161175511906608e-10", "1e-9", "1e-10",
      "1e43", "1e44", "12345678901234567e10", "12345678901234567e11", "1.5e+05", "1.5E-07", "1e05",
      "1e005", "-0", "+0", "-0.0", "-.0e-0", "0e99", "-0e-99", "0.0000000000000000",
      // Exact, a tie to even, and rounded products at 10^27.
      "1e27", "3e27", "-3e27", "5e27", "7e27", "3e26", "8.5e26",
      // Near misses: a second separator, mark or sign, a sign out of place,
      // blanks and a carriage return around.
      "1.2.3", "1e2e3", "1e2.3", "1.e5", ".e5", "+-1", "1-", "1e-+5", "1+e5", "12e", "1e+", " 12",
      "12 ", "\t1.5", "1.5\r", "1.5e5\r", "-", "+", ".", "e", "E5", "-.e1", "-.", "1e-",
      // The power of ten with the mantissa taken as 17 digits at -27 and one
      // past, leading zeros that make 17 or 18 digits, a zero exponent digit.
      "1e-11", "1e-12", "-9.9e-11", "12345678901234567e-10", "1234567890123456.7e-27",
      "00000000000000001", "000000000000000001", "0.0000000000000001e27", "0.00000000000000001e27",
      "1e-09", "-0.0e-5", "-0000000000000000.0e-5",
      // Short texts with an exponent: 16 bytes and 17, four exponent digits
      // and five, a separator before the mark, the denormals, the largest
      // value and past it.
      "1.2345678901e-12", "-1.234567890e-12", "1.23456789012e-12", "-123456789e-4940", "1e+0005",
      "1e00005", "-1.e5", "-.5E-3", "5e-4951", "2e-4951", "1.1897e4932", "-1.19e4932", "9e4931",
      "3E-10", "-7E+300", "0e-9999", "-0E+0",
      // 16, 17, 32 and 33 bytes.
      "-123456789012345", "-1234567890123456", "-1.2345678901234567e-12",
      "0.000000000000000000000000000001", "-0.000000000000000000000000000001",
      // Bytes with the top bit set next to or in place of digits and marks.
      "1\xB0", "\xB1", "1\xB5.5", "1.\xB5", "1e\xB5",
      "\x80"
      "1",
      "1\xFF",
      "1\xAE"
      "5"};
  std::vector<std::string> texts(std::begin(rows), std::end(rows));
  // A NUL byte in or after a number.
  for (const std::string_view nul : {std::string_view("1\0"
                                                      "5",
                                                      3),
                                     std::string_view("15\0", 3), std::string_view("\0", 1),
                                     std::string_view("1e\0"
                                                      "5",
                                                      4)})
    texts.emplace_back(nul);
  for (const std::string& row : texts) {
    ExpectSameValue(row, '.');
    std::string comma = row;
    for (char& c : comma)
      if (c == '.') c = ',';
    ExpectSameValue(comma, ',');
  }
  // A separator that is also a blank.
  for (const char separator : {' ', '\t'})
    for (const char* row : {" 15", "1 5", "15\t", "1\t5", "-1 5", " .5", "1 5e2"})
      ExpectSameValue(row, separator);
}

std::string RandomDigits(std::mt19937_64& random, uint64_t n) {
  std::string s;
  for (uint64_t i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
  return s;
}

std::string Decimal(TUInt128 x) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
    x /= 10;
  } while (x != 0);
  return digits;
}

// v exactly, as a rational.
mpq_class Rational(Extended v) {
  int e = 0;
  const Extended f = std::frexp(std::fabs(v), &e);
  const auto m = static_cast<uint64_t>(std::ldexp(f, 64));  // exact: 64 bits
  mpq_class q = mpz_class(static_cast<unsigned long>(m));
  if (e >= 64)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(e - 64));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(64 - e));
  return v < 0 ? mpq_class(-q) : q;
}

// What a drawn text is, told from its syntax and the library's reading
// alone: the shapes the random parsing gate means to cover.
struct TParsingShapes {
  long Refused[3] = {};  // by the reason: empty, not a number, out of range
  long Ties = 0;         // exactly halfway between two neighbouring values
  long Denormals = 0;
  long Largest = 0;  // within a factor 2^84 of the largest finite value
  // The readings' grounds: digits with a separator and seven or fewer on
  // either side; up to 18 digits with no exponent in 17 to 32 bytes; up to
  // 17 digits and two exponent digits in 32 bytes; up to 19 significant
  // digits times a power of ten within 10^+-27; the rest.
  long Short = 0;
  long LongPlain = 0;
  long Plain = 0;
  long OneOperation = 0;
  long Library = 0;
  // The plain reading's shape with three or four exponent digits, read by
  // the 128-bit product past 10^+-27: in all, with a denormal value, and
  // out of range.
  long WidePlain = 0;
  long WidePlainDenormals = 0;
  long WidePlainOutOfRange = 0;
  // Zeros after the separator with only zeros before it, then digits.
  long LeadingFractionZeros = 0;

  void Count(const std::string& text, char separator, Extended value, int reason) {
    TNumberParts parts;
    const bool number = SplitNumberText(text, separator, parts) == TNumberSyntax::Number;
    const size_t digits = parts.Whole.size() + parts.Fraction.size();
    const bool widePlain = number && parts.Text.size() <= 32 && digits >= 1 && digits <= 17 &&
                           parts.Exponent.size() >= 3 && parts.Exponent.size() <= 4;
    if (widePlain && reason == static_cast<int>(EConvertError::TReason::OutOfRange))
      ++WidePlainOutOfRange;
    if (reason >= 0) {
      ++Refused[reason];
      return;
    }
    if (number && parts.Whole.find_first_not_of('0') == std::string_view::npos &&
        parts.Fraction.size() > 1 && parts.Fraction[0] == '0' &&
        parts.Fraction.find_first_not_of('0') != std::string_view::npos)
      ++LeadingFractionZeros;
    if (widePlain) {
      ++WidePlain;
      if (std::fpclassify(value) == FP_SUBNORMAL) ++WidePlainDenormals;
    }
    const std::string all = std::string(parts.Whole) + std::string(parts.Fraction);
    const size_t first = all.find_first_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : digits - first;
    const long long exponent =
        parts.Exponent.size() > 6
            ? 1000000
            : (parts.Exponent.empty() ? 0 : std::stoll(std::string(parts.Exponent)));
    const long long k = (parts.NegativeExponent ? -exponent : exponent) -
                        static_cast<long long>(parts.Fraction.size());
    if (parts.Exponent.empty() && parts.Whole.size() < 8 && parts.Fraction.size() < 8)
      ++Short;
    else if (parts.Exponent.empty() && parts.Text.size() >= 17 && parts.Text.size() <= 32 &&
             digits <= 18)
      ++LongPlain;
    else if (parts.Text.size() <= 32 && digits >= 1 && digits <= 17 && parts.Exponent.size() <= 2)
      ++Plain;
    else if (significant <= 19 && k >= -27 && k <= 27)
      ++OneOperation;
    else
      ++Library;
    const Extended a = std::fabs(value);
    if (std::fpclassify(a) == FP_SUBNORMAL) ++Denormals;
    if (a != 0 && std::ilogb(a) >= 16300) ++Largest;
    // Halfway: twice the text's value is the sum of the value read and the
    // neighbour on the text's side.
    TExactDecimal exact;
    if (a == 0 || significant > 80 || k < -80 || k > 80 ||
        !ReadExactDecimal(text, separator, 100, exact))
      return;
    const mpq_class q = ToRational(exact);
    const mpq_class r = Rational(value);
    if (q == r) return;
    const Extended toward = q > r ? std::numeric_limits<Extended>::infinity()
                                  : -std::numeric_limits<Extended>::infinity();
    if (2 * q == r + Rational(std::nextafter(value, toward))) ++Ties;
  }
};

// Texts of every shape the tool reads: small integers, short decimals,
// 17-digit reals with exponents, long digit strings, leading zeros, and now
// and then a stray byte.
TEST(NumberGate, ParsingAgreesWithTheLibraryOnRandomTexts) {
  std::mt19937_64 random(20261224);
  const long n = GateCases(1000000);
  static const char kStray[] = "+-.,eE x\t0";
  TParsingShapes shapes;
  for (long i = 0; i < n; ++i) {
    std::string text;
    if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
    switch (i % 8) {
      case 0: text += std::to_string(random() % 2000); break;
      case 1:
        text += std::to_string(random() % 1000) + "." + RandomDigits(random, 1 + random() % 4);
        break;
      case 2:
        text += RandomDigits(random, 1) + "." + RandomDigits(random, 16) + "e" +
                std::to_string(static_cast<int>(random() % 81) - 40);
        break;
      case 3: {
        const uint64_t len = 1 + random() % 26;
        const std::string d = RandomDigits(random, len);
        const size_t point = random() % (d.size() + 1);
        text += d.substr(0, point) + "." + d.substr(point);
        if (random() % 2) text += "E" + std::to_string(static_cast<int>(random() % 9900) - 4950);
        break;
      }
      case 4:
        if (random() % 2) {
          text += std::string(random() % 5, '0') + RandomDigits(random, 1 + random() % 22);
        } else {  // zeros either side of the separator before the digits
          text += std::string(random() % 3, '0') + "." + std::string(random() % 30, '0') +
                  RandomDigits(random, 1 + random() % 22);
        }
        if (random() % 2) text += "e-" + std::to_string(random() % 60);
        break;
      case 6: {  // halfway between two neighbours: (2m + 1) x 2^j
        const TUInt128 odd = (static_cast<TUInt128>(random() | (1ULL << 63)) << 1) | 1;
        const int j = static_cast<int>(random() % 80) - 26;
        if (j >= 0) {
          text += Decimal(odd << j);
        } else {
          // (2m + 1) x 5^-j / 10^-j
          TUInt128 scaled = odd;
          for (int p = 0; p < -j; ++p) scaled *= 5;
          const std::string d = Decimal(scaled);
          const size_t point = d.size() - static_cast<size_t>(-j);
          text += d.substr(0, point) + "." + d.substr(point);
        }
        break;
      }
      case 7:  // blanks alone, or a number at either end of the range
        if (random() % 8 == 0) {
          text = std::string(random() % 3, random() % 2 ? ' ' : '\t');
        } else {
          text += RandomDigits(random, 1) + "." + RandomDigits(random, random() % 20) + "e" +
                  std::to_string(random() % 2 ? 4920 + static_cast<int>(random() % 16)
                                              : -4956 + static_cast<int>(random() % 26));
        }
        break;
      default: {
        // The plain readings' ground: up to 18 digits either side of the
        // separator, up to four exponent digits: at every magnitude, now
        // and then where the denormals lie.
        const uint64_t whole = random() % 19;
        text += RandomDigits(random, whole);
        if (random() % 3 != 0) text += "." + RandomDigits(random, random() % (19 - whole));
        if (random() % 2) {
          text += random() % 2 ? 'e' : 'E';
          if (random() % 8 == 0) {
            text += "-49" + std::to_string(30 + random() % 25);
          } else {
            if (random() % 2) text += random() % 2 ? '-' : '+';
            text += RandomDigits(random, 1 + random() % 4);
          }
        }
        break;
      }
    }
    if (random() % 16 == 0) {
      const size_t at = random() % (text.size() + 1);
      text.insert(at, 1, kStray[random() % (sizeof kStray - 1)]);
    }
    Extended value = 0;
    int reason = -1;
    ASSERT_NO_FATAL_FAILURE(ExpectSameValue(text, '.', &value, &reason));
    shapes.Count(text, '.', value, reason);
    if (i % 8 == 5) {
      for (char& c : text)
        if (c == '.') c = ',';
      ASSERT_NO_FATAL_FAILURE(ExpectSameValue(text, ','));
    }
  }
  // Each shape drawn often enough for the comparison to have asked it.
  for (const long drawn :
       {shapes.Refused[0], shapes.Refused[1], shapes.Refused[2], shapes.Ties, shapes.Denormals,
        shapes.Largest, shapes.Short, shapes.LongPlain, shapes.Plain, shapes.OneOperation,
        shapes.Library, shapes.WidePlain, shapes.WidePlainDenormals, shapes.WidePlainOutOfRange,
        shapes.LeadingFractionZeros})
    EXPECT_GT(drawn, n / 200);
  std::printf(
      "refused %ld %ld %ld, ties %ld, denormals %ld, largest %ld, short %ld, long plain %ld, "
      "plain %ld, one operation %ld, library %ld, wide plain %ld (denormal %ld, out of range "
      "%ld), leading fraction zeros %ld of %ld\n",
      shapes.Refused[0], shapes.Refused[1], shapes.Refused[2], shapes.Ties, shapes.Denormals,
      shapes.Largest, shapes.Short, shapes.LongPlain, shapes.Plain, shapes.OneOperation,
      shapes.Library, shapes.WidePlain, shapes.WidePlainDenormals, shapes.WidePlainOutOfRange,
      shapes.LeadingFractionZeros, n);
}

// A line's worth of texts side by side, as the batch tool reads them: each
// one read at once is the library's value, and one left unread is one the
// library refuses or one the single reading also reads alike.
TEST(NumberGate, ManyTextsAtOnceReadAsEachAlone) {
  std::mt19937_64 random(20261225);
  const long n = GateCases(1000000) / 12;
  static const char* const kOdd[] = {"1e4000", "x", "1.5.", "-", "1e-30", "12345678901234567890"};
  long textsRead = 0;
  long unread = 0;
  long wholeLines = 0;
  for (long line = 0; line < n; ++line) {
    std::vector<std::string> texts;
    for (int f = 0; f < 12; ++f) {
      std::string t = random() % 2 ? "-" : "";
      switch (random() % 5) {
        case 0: t += std::to_string(random() % 1000); break;
        case 4:  // as programs print doubles: 17 digits, no exponent
          t += std::to_string(random() % 1000) + "." + RandomDigits(random, 14 + random() % 4);
          break;
        case 1:
          t += std::to_string(random() % 100) + "." + RandomDigits(random, 1 + random() % 3);
          break;
        case 2:
          t += RandomDigits(random, 1) + "." + RandomDigits(random, 16) + "e" +
               std::to_string(static_cast<int>(random() % 19) - 9);
          break;
        default: t = kOdd[random() % (sizeof kOdd / sizeof *kOdd)]; break;
      }
      texts.push_back(t);
    }
    std::string buffer;
    for (const std::string& t : texts) buffer += t + ' ';
    buffer += std::string(kReadPastText, '7');
    std::vector<std::string_view> views;
    size_t at = 0;
    for (const std::string& t : texts) {
      views.emplace_back(buffer.data() + at, t.size());
      at += t.size() + 1;
    }
    Extended values[12] = {};
    Extended* slots[12];
    for (int f = 0; f < 12; ++f) slots[f] = &values[f];
    const unsigned read = TryStrToFloatsInBuffer(views.data(), 12, '.', slots);
    if (read == 0xFFF) ++wholeLines;
    for (int f = 0; f < 12; ++f) {
      if (!((read >> f) & 1)) {
        ++unread;
        continue;
      }
      ++textsRead;
      const Extended reference = StrToFloatByLibrary(texts[static_cast<size_t>(f)], '.');
      ASSERT_EQ(std::signbit(values[f]), std::signbit(reference)) << texts[static_cast<size_t>(f)];
      ASSERT_EQ(values[f], reference) << texts[static_cast<size_t>(f)];
    }
  }
  // Texts read and left unread, and lines read whole.
  EXPECT_GT(textsRead, n);
  EXPECT_GT(unread, n);
  EXPECT_GT(wholeLines, n / 100);
}

bool SameDecimal(const TDecimal15& a, const TDecimal15& b) {
  return a.Negative == b.Negative && a.Count == b.Count && a.Exponent == b.Exponent &&
         std::memcmp(a.Digits, b.Digits, static_cast<size_t>(a.Count)) == 0;
}

// The 128-bit integer rounding must give the C library's digits everywhere
// (RoundTo15DigitsByLibrary):
// ties, carries into a new power of ten, and the edges of its range.
TEST(NumberGate, FastRoundingAgreesWithTheLibrary) {
  std::vector<Extended> values;
  for (int k = -40; k <= 45; ++k) {
    const Extended p = std::pow(10.0L, static_cast<Extended>(k));
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0L));
    values.push_back(std::nextafter(p, 2 * p));
  }
  // Integers whose 16th and later digits make exact ties and near-ties.
  for (long long m = 100000000000000LL; m < 100000000000000LL + 50; ++m)
    for (Extended tail : {5.0L, 4.0L, 6.0L, 50.0L, 500.0L, 5000.0L})
      for (Extended scale : {10.0L, 100.0L, 1000.0L, 10000.0L})
        values.push_back(static_cast<Extended>(m) * scale + tail * scale / 10);
  values.push_back(999999999999999.5L);
  values.push_back(99999999999999.95L);
  values.push_back(0.0000099999999999999995L);
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> binaryExponent(-90, 140);
  const long n = GateCases(1000000);
  for (long i = 0; i < n; ++i) {
    const Extended f = static_cast<Extended>(random() | (1ULL << 63)) * 0x1p-64L;
    values.push_back(std::ldexp(f, binaryExponent(random)));
  }
  std::uniform_int_distribution<int> anyExponent(-16440, 16383);
  for (int i = 0; i < 5000; ++i)
    values.push_back(std::ldexp(static_cast<Extended>(random()), anyExponent(random) - 64));
  for (Extended v : values) {
    for (Extended signedValue : {v, -v}) {
      if (signedValue == 0 || !std::isfinite(signedValue)) continue;
      ASSERT_TRUE(SameDecimal(RoundTo15Digits(signedValue), RoundTo15DigitsByLibrary(signedValue)))
          << std::hexfloat << signedValue;
    }
  }
}

// The exact short-decimal path must agree bit for bit with the C library's
// correctly rounded conversion.
TEST(NumberGate, ShortDecimalsConvertLikeTheLibrary) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> length(1, 24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-45, 45);
  const long n = GateCases(1000000);
  for (long i = 0; i < n; ++i) {
    std::string text = i % 3 == 0 ? "-" : "";
    const int digits = length(random);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int j = 0; j < digits; ++j) {
      if (j == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    // Appended piecewise: "e" + std::to_string(...) trips GCC 12's false
    // -Wrestrict inside libstdc++ at -O3.
    if (i % 2 == 0) (text += 'e') += std::to_string(exponent(random));
    const Extended expected = strtold_l(text.c_str(), nullptr, c);
    const Extended got = StrToFloat(text, '.');
    ASSERT_EQ(std::signbit(got), std::signbit(expected)) << text;
    ASSERT_EQ(got, expected) << text;
  }
  freelocale(c);
}

}  // namespace
