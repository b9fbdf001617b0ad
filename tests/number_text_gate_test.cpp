// The fast number text against the straightforward conversions over the C
// library, on many random inputs and on the boundary rows. The count comes
// from INTERSECT3D_GATE_CASES (CI runs fewer).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gate_cases.h"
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
    Extended v = 0;
    std::memcpy(&v, &row.Significand, sizeof row.Significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &row.SignAndExponent,
                sizeof row.SignAndExponent);
    ExpectSameText(v, '.');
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

// Values of every kind the program prints: random significands over the
// fast range, short binary fractions, integers, and any exponent at all.
TEST(NumberGate, FormattingAgreesWithTheLibraryOnRandomValues) {
  std::mt19937_64 random(20261223);
  const long n = GateCases(10000000);
  for (long i = 0; i < n; ++i) {
    const uint64_t bits = random();
    Extended v;
    switch (i % 16 == 15 ? 3 : i % 3) {
      case 0:
        v = std::ldexp(static_cast<Extended>(bits | (1ULL << 63)),
                       static_cast<int>(random() % 160) - 110);
        break;
      case 1:
        v = static_cast<Extended>(static_cast<int64_t>(bits) >> (random() % 60)) /
            static_cast<Extended>(1ULL << (random() % 12));
        break;
      case 2: v = static_cast<Extended>(static_cast<int64_t>(bits >> (random() % 64))); break;
      default:
        v = std::ldexp(static_cast<Extended>(bits), static_cast<int>(random() % 32830) - 16470);
        break;
    }
    if (bits & 1) v = -v;
    ExpectSameText(v, i % 2 ? ',' : '.');
  }
}

void ExpectSameValue(const std::string& text, char separator) {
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

// Texts of every shape the tool reads: small integers, short decimals,
// 17-digit reals with exponents, long digit strings, leading zeros, and now
// and then a stray byte.
TEST(NumberGate, ParsingAgreesWithTheLibraryOnRandomTexts) {
  std::mt19937_64 random(20261224);
  const long n = GateCases(10000000);
  static const char kStray[] = "+-.,eE x\t0";
  for (long i = 0; i < n; ++i) {
    std::string text;
    if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
    switch (i % 6) {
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
        text += std::string(random() % 5, '0') + RandomDigits(random, 1 + random() % 22);
        if (random() % 2) text += "e-" + std::to_string(random() % 60);
        break;
      default: {
        // The plain readings' ground: up to 18 digits either side of the
        // separator, up to three exponent digits.
        const uint64_t whole = random() % 19;
        text += RandomDigits(random, whole);
        if (random() % 3 != 0) text += "." + RandomDigits(random, random() % (19 - whole));
        if (random() % 2) {
          text += random() % 2 ? 'e' : 'E';
          if (random() % 2) text += random() % 2 ? '-' : '+';
          text += RandomDigits(random, 1 + random() % 3);
        }
        break;
      }
    }
    if (random() % 16 == 0) {
      const size_t at = random() % (text.size() + 1);
      text.insert(at, 1, kStray[random() % (sizeof kStray - 1)]);
    }
    ExpectSameValue(text, '.');
    if (i % 6 == 5) {
      for (char& c : text)
        if (c == '.') c = ',';
      ExpectSameValue(text, ',');
    }
  }
}

// A line's worth of texts side by side, as the batch tool reads them: each
// one read at once is the library's value, and one left unread is one the
// library refuses or one the single reading also reads alike.
TEST(NumberGate, ManyTextsAtOnceReadAsEachAlone) {
  std::mt19937_64 random(20261225);
  const long n = GateCases(1000000) / 12;
  static const char* const kOdd[] = {"1e4000", "x", "1.5.", "-", "1e-30", "12345678901234567890"};
  for (long line = 0; line < n; ++line) {
    std::vector<std::string> texts;
    for (int f = 0; f < 12; ++f) {
      std::string t = random() % 2 ? "-" : "";
      switch (random() % 4) {
        case 0: t += std::to_string(random() % 1000); break;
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
    for (int f = 0; f < 12; ++f) {
      if (!((read >> f) & 1)) continue;
      const Extended reference = StrToFloatByLibrary(texts[static_cast<size_t>(f)], '.');
      ASSERT_EQ(std::signbit(values[f]), std::signbit(reference)) << texts[static_cast<size_t>(f)];
      ASSERT_EQ(values[f], reference) << texts[static_cast<size_t>(f)];
    }
  }
}

}  // namespace
