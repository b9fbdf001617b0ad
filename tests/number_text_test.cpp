#include "numbers/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/quoted_text.h"
#include "numbers/reference/library_conversions.h"
#include "separator_scope.h"

namespace {

using namespace std::string_view_literals;

struct TFormatRow {
  Extended value;
  const char* text;
};

TEST(FloatToStr, FifteenDigitsFixedOrScientific) {
  const TFormatRow rows[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {1.5L, "1.5"},
      {-2.0L, "-2"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {0.00001L, "0.00001"},
      {0.000001L, "1E-6"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {1.5e-7L, "1.5E-7"},
      {-1.5e20L, "-1.5E20"},
      {1e4000L, "1E4000"},
      {1e-4000L, "1E-4000"},
      {100.0L, "100"},
      {0.25L, "0.25"},
      // Short texts: whole, with binary places, below 1 with zeros after the
      // separator, and the longest.
      {38.75L, "38.75"},
      {-46.0L, "-46"},
      {-0.0625L, "-0.0625"},
      {0x1p-11L, "0.00048828125"},
      {99999999.0L, "99999999"},
      {1234567.5L, "1234567.5"},
      {12345678.5L, "12345678.5"},
      {67108864.0L, "67108864"},
      // Exact binary ties round to even; a carry can reach a new exponent.
      {1234567890123425.0L, "1.23456789012342E15"},
      {1234567890123435.0L, "1.23456789012344E15"},
      {999999999999999.5L, "1E15"},
      {999999999999999.25L, "999999999999999"},
      // The smallest denormal.
      {0x1p-16445L, "3.64519953188247E-4951"},
  };
  for (const auto& row : rows) EXPECT_EQ(FloatToStr(row.value, '.'), row.text) << row.text;
}

// FloatToChars writes in wide stores: never past its room, and its text is
// the reference's whatever the bytes after it held.
TEST(FloatToStr, CharsStayWithinTheirRoom) {
  const Extended values[] = {-123456789012345.0L,
                             -123456789012345.5L,
                             -1.23456789012345e-4940L,
                             -0.0000123456789012345L,
                             -1234567.125L,
                             -1.5e-300L,
                             5.0L,
                             0.5L};
  for (const Extended v : values) {
    for (const char fill : {'\0', '7'}) {
      char buf[kFloatCharsRoom + 8];
      std::memset(buf, fill, sizeof buf);
      const char* end = FloatToChars(v, ',', buf);
      EXPECT_EQ(std::string(buf, static_cast<size_t>(end - buf)), FloatToStrByLibrary(v, ','));
      for (size_t i = kFloatCharsRoom; i < sizeof buf; ++i) ASSERT_EQ(buf[i], fill) << i;
    }
  }
}

TEST(FloatToStr, UsesTheGivenSeparator) {
  EXPECT_EQ(FloatToStr(1.5L, ','), "1,5");
  EXPECT_EQ(FloatToStr(-0.00001L, ','), "-0,00001");
  EXPECT_EQ(FloatToStr(1.5e-7L, ','), "1,5E-7");
  TSeparatorScope comma(',');
  EXPECT_EQ(FloatToStr(0.25L), "0,25");
}

struct TParseRow {
  const char* text;
  char separator;
  Extended value;
};

TEST(StrToFloat, AcceptsTheNumberForms) {
  const TParseRow rows[] = {
      {"0", '.', 0.0L},
      {"1.5", '.', 1.5L},
      {"1,5", ',', 1.5L},
      {" \t-2.5e3\t ", '.', -2500.0L},
      {"+.5", '.', 0.5L},
      {"5.", '.', 5.0L},
      {",25", ',', 0.25L},
      {"1E+2", '.', 100.0L},
      {"1e-2", '.', 0.01L},
      {"0.1", '.', 0.1L},
      {"007", '.', 7.0L},
      {"1e-4940", '.', 1e-4940L},  // denormal, no error
      {"1e-5000", '.', 0.0L},      // underflows to zero, no error
      // Above the largest finite value, but nearer to it than to the next
      // power of two: rounds to it.
      {"1.18973149535723176505e4932", '.', std::numeric_limits<Extended>::max()},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(StrToFloat(row.text, row.separator), row.value) << row.text;
  }
  EXPECT_TRUE(std::signbit(StrToFloat("-0", '.')));
}

// Texts inside a line, followed by more bytes that would read as digits:
// the long texts without an exponent that programs print are read at once,
// the rest one by one, to the same values.
TEST(StrToFloatsInBuffer, ReadsLongTextsAtOnce) {
  struct TBufferRow {
    const char* text;
    char separator;
    bool atOnce;
    Extended value;
  };
  const TBufferRow rows[] = {
      {"-217.13264160478536", '.', true, -217.13264160478536L},
      {"4.0423796433759662", '.', true, 4.0423796433759662L},
      {"4,0423796433759662", ',', true, 4.0423796433759662L},
      {"+0.12345678901234567", '.', true, 0.12345678901234567L},
      {".123456789012345678", '.', true, 0.123456789012345678L},
      {"123456789012345678", '.', true, 123456789012345678.0L},
      {"-12345678901234567.", '.', true, -12345678901234567.0L},
      {"999999999999999999", '.', true, 999999999999999999.0L},
      {"0.00000000000000001", '.', true, 1e-17L},
      {"-0.0000000000000000", '.', true, -0.0L},
      // Zeros before a fraction's digits, up to 18 digits after them, at
      // and past 10^-27.
      {"0.00000286102294921875", '.', true, 0x3p-20L},
      {"-0.0012345678901234567", '.', true, -0.0012345678901234567L},
      {"-.000123456789012345678", '.', true, -0.000123456789012345678L},
      {"0.00000000000001234567890123", '.', true, 1.234567890123e-14L},
      // Up to 17 digits with up to four exponent digits, a denormal too.
      {"1.2345678901234567e-300", '.', true, 1.2345678901234567e-300L},
      {"-7E+300", '.', true, -7e300L},
      {"8e-1876", '.', true, 8e-1876L},
      {"1e-4940", '.', true, 1e-4940L},
      {"-0e-9999", '.', true, -0.0L},
      // 19 digits, five exponent digits, a value out of range, a second
      // separator, a stray byte: not at once, but the same values one by
      // one, or the same refusal.
      {"1234567890123456789", '.', false, 1234567890123456789.0L},
      {"0.0012345678901234567891", '.', false, 0.0012345678901234567891L},
      {"1e-00300", '.', false, 1e-300L},
      {"1e5000", '.', false, 0},
      {"4.0423796433759662", ',', false, 0},
      {"4.04237964.33759662", '.', false, 0},
      {"4.0423796433759662x", '.', false, 0},
  };
  for (const TBufferRow& row : rows) {
    std::string line = std::string(row.text) + std::string(kReadPastText, '7');
    const std::string_view view(line.data(), std::strlen(row.text));
    Extended many = -1;
    Extended* const slot = &many;
    const unsigned read = TryStrToFloatsInBuffer(&view, 1, row.separator, &slot);
    EXPECT_EQ(read, row.atOnce ? 1U : 0U) << row.text;
    Extended one = -1;
    EConvertError::TReason reason;
    const bool number = TryStrToFloatInBuffer(view, row.separator, one, reason);
    EXPECT_EQ(number, row.atOnce || row.value != 0) << row.text;
    if (row.atOnce) {
      EXPECT_EQ(many, row.value) << row.text;
      EXPECT_EQ(std::signbit(many), std::signbit(row.value)) << row.text;
    }
    if (number) {
      EXPECT_EQ(one, row.value) << row.text;
      EXPECT_EQ(std::signbit(one), std::signbit(row.value)) << row.text;
    }
    // The batch tool's reading of a text the fast path leaves: the same.
    Extended rest = -1;
    EXPECT_EQ(TryStrToFloatLeftUnread(view, row.separator, rest, reason), number) << row.text;
    if (number) {
      EXPECT_EQ(rest, row.value) << row.text;
      EXPECT_EQ(std::signbit(rest), std::signbit(row.value)) << row.text;
    }
  }
}

struct TErrorRow {
  std::string_view text;
  char separator;
  EConvertError::TReason reason;
  const char* message;
};

// Converts the row's text, which must fail with the row's reason, text and
// message.
void ExpectConvertError(const TErrorRow& row) {
  try {
    StrToFloat(row.text, row.separator);
    ADD_FAILURE() << "accepted: " << row.text;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Reason(), row.reason) << row.text;
    EXPECT_EQ(e.Text(), row.text);
    EXPECT_STREQ(e.what(), row.message);
  }
}

TEST(QuotedText, ShowsEveryCharacterPrintably) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "«»"},
      {"abc ё € 1@->", "«abc ё € 1@->»"},
      {"\xF0\x9F\x98\x80", "«\xF0\x9F\x98\x80»"},  // four bytes, U+1F600
      {"\xF4\x8F\xBF\xBF", "«\xF4\x8F\xBF\xBF»"},  // U+10FFFF
      {"a\x01"
       "b\x7F"
       "c\t\n",
       "«a\\x01b\\x7Fc\\x09\\x0A»"},
      {std::string("a\0b", 3), "«a\\x00b»"},
      {"\xC2\x85\xC2\xA0", "«\\u0085\xC2\xA0»"},  // C1 NEL; no-break space stays
      // Invisible and reversing characters, the quote marks, the escape mark.
      {"\xEF\xBB\xBF"
       "1\xE2\x80\xAE"
       "2\xE2\x80\x8B",
       "«\\uFEFF1\\u202E2\\u200B»"},
      {"«1»", "«\\u00AB1\\u00BB»"},
      {"1\\2", "«1\\\\2»"},
      // Not well formed: each stray byte on its own.
      {"\xff\xfe", "«\\xFF\\xFE»"},
      {"\xC0\xAF", "«\\xC0\\xAF»"},                    // overlong '/'
      {"\xE0\x80\xAF", "«\\xE0\\x80\\xAF»"},           // overlong, three bytes
      {"\xED\xA0\x80", "«\\xED\\xA0\\x80»"},           // surrogate
      {"\xF4\x90\x80\x80", "«\\xF4\\x90\\x80\\x80»"},  // above U+10FFFF
      {"\xD0", "«\\xD0»"},                             // cut short at the end
      {"\xE2\x82x", "«\\xE2\\x82x»"},
  };
  for (const auto& [in, out] : rows) {
    EXPECT_EQ(QuotedText(in), out) << in;
    // Appended after what a message already holds, by either way.
    std::string appended = "Координата: ";
    AppendQuotedText(in, appended);
    EXPECT_EQ(appended, "Координата: " + out) << in;
  }
}

TEST(QuotedText, ShortensBeyondFortyCharacters) {
  const std::string ya(20, 'y');
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"0123456789012345678901234567890123456789", "«0123456789012345678901234567890123456789»"},
      {"0123456789012345678901234567890123456789X",
       "«01234567890123456789…1234567890123456789X» (символов: 41)"},
      // Characters, not bytes: sixty two-byte letters.
      {"яяяяяяяяяяяяяяяяяяяяяяяяяяяяяяёёёёёёёёёёёёёёёёёёёёёёёёёёёёёё",
       "«яяяяяяяяяяяяяяяяяяяя…ёёёёёёёёёёёёёёёёёёёё» (символов: 60)"},
      // A stray byte at each cut counts as one character; so does an escape.
      {"aaaaaaaaaaaaaaaaaaa\xD0"
       "ббббббббббббббббббббббббббббб\xC3",
       "«aaaaaaaaaaaaaaaaaaa\\xD0…ббббббббббббббббббб\\xC3» (символов: 50)"},
      {std::string("\0", 1) + std::string(99998, '5') + "\xE2\x82\xAC",
       "«\\x005555555555555555555…5555555555555555555€» (символов: 100000)"},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(QuotedText(in), out) << in.substr(0, 60);
}

// Digit counts of texts gigabytes long, met as counts: the exact path must
// step aside for them, never wrap round to a small power of ten.
TEST(StrToFloat, DigitCountsOfAnySizeNeverWrap) {
  struct TShapeRow {
    unsigned long long digits;
    size_t significant, fractionDigits;
    bool negativeExponent;
    long long exponent;
    bool exact;
    Extended value;
  };
  const TShapeRow rows[] = {
      {1, 1, 1, false, 0, true, 0.1L},
      {15, 2, 1, true, 26, true, 1.5e-26L},
      {1, 1, 27, false, 0, true, 1e-27L},
      {1, 1, 28, false, 0, false, 0},
      {1, 1, 28, false, 1, true, 1e-27L},
      {0, 0, 1ULL << 32, false, 0, true, 0.0L},  // 0.000…, all zeros
      // 0. and 2^31 or 2^32 zeros and a 1: a 32-bit count would overflow,
      // or wrap to 10^-1.
      {1, 1, (1ULL << 31) + 1, false, 0, false, 0},
      {1, 1, (1ULL << 32) + 1, false, 0, false, 0},
      {1, 1, (1ULL << 32) + 1, false, kExponentCap * 10 + 9, false, 0},
      {1, 1, SIZE_MAX, false, 0, false, 0},
      {1, 1, SIZE_MAX, true, kExponentCap * 10 + 9, false, 0},
      // A 1 and 2^32 more digits: too many for one rounding.
      {1000000000000000000ULL, (1ULL << 32) + 1, 0, false, 0, false, 0},
      {1, 1, 0, false, kExponentCap * 10 + 9, false, 0},
      {1, 1, 0, true, kExponentCap * 10 + 9, false, 0},
  };
  for (const TShapeRow& row : rows) {
    TDecimalShape d;
    d.Digits = row.digits;
    d.Significant = row.significant;
    d.FractionDigits = row.fractionDigits;
    d.NegativeExponent = row.negativeExponent;
    d.Exponent = row.exponent;
    Extended value = -1;
    EXPECT_EQ(ExactDecimalValue(d, value), row.exact) << row.fractionDigits << " " << row.exponent;
    if (row.exact) {
      EXPECT_EQ(value, row.value) << row.fractionDigits << " " << row.exponent;
    }
  }
}

// Long texts, as far as a test can afford: each digit counts.
TEST(StrToFloat, LongTextsReadRightOrAreRefused) {
  const std::string zeros(300000, '0');
  EXPECT_EQ(StrToFloat("0." + zeros + "1", '.'), 0.0L);  // 1e-300001 underflows
  EXPECT_EQ(StrToFloat("0." + zeros + "1e300001", '.'), 1.0L);
  EXPECT_EQ(StrToFloat("1" + zeros + "e-300000", '.'), 1.0L);
  EXPECT_EQ(StrToFloat("0." + zeros.substr(0, 30) + "15e32", '.'), 15.0L);
  EXPECT_EQ(StrToFloat("1e-" + zeros + "5", '.'), 1e-5L);  // the exponent's digits too
  EXPECT_EQ(StrToFloat("1e" + zeros, '.'), 1.0L);
  EXPECT_EQ(StrToFloat("2.5" + zeros, '.'), 2.5L);
  for (const std::string& text : {"1" + zeros, "1e1" + zeros, "0." + zeros + "1e400000"}) {
    try {
      StrToFloat(text, '.');
      ADD_FAILURE() << "accepted " << text.size() << " characters";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Reason(), EConvertError::TReason::OutOfRange);
    }
  }
}

TEST(StrToFloat, RejectsWhatIsNotANumber) {
  using enum EConvertError::TReason;
  const TErrorRow rows[] = {
      {"", '.', Empty, "Пустая строка не является числом."},
      {" \t ", '.', Empty, "Пустая строка не является числом."},
      {"abc", '.', NotANumber, "«abc» не является числом."},
      {"12x", '.', NotANumber, "«12x» не является числом."},
      {"1,5", '.', NotANumber, "«1,5» не является числом."},
      {"1.5", ',', NotANumber, "«1.5» не является числом."},
      {"1 000", '.', NotANumber, "«1 000» не является числом."},
      {"1.2.3", '.', NotANumber, "«1.2.3» не является числом."},
      {"0x10", '.', NotANumber, "«0x10» не является числом."},
      {"inf", '.', NotANumber, "«inf» не является числом."},
      {"nan", '.', NotANumber, "«nan» не является числом."},
      {"1e", '.', NotANumber, "«1e» не является числом."},
      {"1e+", '.', NotANumber, "«1e+» не является числом."},
      {".", '.', NotANumber, "«.» не является числом."},
      {"-", '.', NotANumber, "«-» не является числом."},
      {"e5", '.', NotANumber, "«e5» не является числом."},
      {"1e5.5", '.', NotANumber, "«1e5.5» не является числом."},
      {"--1", '.', NotANumber, "«--1» не является числом."},
      {"1\n", '.', NotANumber, "«1\\x0A» не является числом."},
      {"1\0"
       "2"sv,
       '.', NotANumber, "«1\\x002» не является числом."},
      {"1@->", '.', NotANumber, "«1@->» не является числом."},
      {"1234567890123456789012345678901234567890x", '.', NotANumber,
       "«12345678901234567890…2345678901234567890x» (символов: 41) не является числом."},
      {"1e5000", '.', OutOfRange, "Число «1e5000» вне допустимого диапазона."},
      {"-1e5000", '.', OutOfRange, "Число «-1e5000» вне допустимого диапазона."},
      {"1e9999", '.', OutOfRange, "Число «1e9999» вне допустимого диапазона."},
      {"1.1897314953572317651e4932", '.', OutOfRange,
       "Число «1.1897314953572317651e4932» вне допустимого диапазона."},
      {"1.18973149535723176510000000000000000000e4932", '.', OutOfRange,
       "Число «1.189731495357231765…000000000000000e4932» (символов: 45) вне допустимого "
       "диапазона."},
  };
  for (const auto& row : rows) ExpectConvertError(row);
}

std::string SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  }
  return digits;
}

// Any 15-digit decimal survives text -> extended -> text: the 64-bit
// significand holds more than 19 decimal digits.
TEST(NumberText, FifteenDigitTextsRoundTrip) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<long long> mantissa(100000000000000LL, 999999999999999LL);
  std::uniform_int_distribution<int> exponent(-4900, 4900);
  for (int i = 0; i < 3000; ++i) {
    long long m = mantissa(random);
    if (m % 10 == 0) ++m;
    const std::string digits = std::to_string(m);
    std::string text = i % 2 ? "-" : "";
    text += digits[0];
    text += '.';
    text += digits.substr(1);
    text += 'e';
    text += std::to_string(i < 200 ? i % 40 - 20 : exponent(random));
    const Extended value = StrToFloat(text, '.');
    const std::string shown = FloatToStr(value, '.');
    ASSERT_EQ(SignificantDigits(shown), digits) << text << " -> " << shown;
    ASSERT_EQ(StrToFloat(shown, '.'), value) << text << " -> " << shown;
  }
}

}  // namespace
