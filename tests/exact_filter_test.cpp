// The exact answer behind its interval filter, on rows whose exact answer is
// known: which rows the intervals settle, what the answer prints, and that
// the filter's upward rounding is in force inside it and gone after it.
#include "exact/exact_filter.h"

#include <array>
#include <cfenv>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "command/result_text.h"
#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_filter_binary.h"
#include "exact/exact_filter_bound.h"
#include "exact/exact_intersection.h"
#include "exact/exact_text_shape.h"
#include "numbers/number_text.h"

namespace {

using C = TIntersectionCase;

struct TRow {
  const char* line;
  bool settled;  // by the intervals alone
  C kase;
  const char* answer;
};

const TRow kRows[] = {
    // Exact values: every product is exact, every zero test certain.
    {"0 0 0 2 0 0 1 -1 0 1 1 0", true, C::Crossing, "Пересечение состоит из одной точки(1;0;0)"},
    // Decimals that 80 bits cannot hold: the plane is certain from the
    // scaled integers, the point from its enclosure.
    {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", true, C::Crossing,
     "Пересечение состоит из одной точки(2.6;2.15;9)"},
    {"0.1 0.2 0.3 0.3 0.6 0.9 0.2 0.4 0.6 0.5 1 1.5", true, C::Collinear,
     "Пересечение представляет отрезок с концами (0.2;0.4;0.6) и (0.3;0.6;0.9)"},
    {"0 0 0 0.1 0.1 0.1 1 0 0 1.1 0.1 0.1", true, C::Parallel, "Пересечение пусто"},
    {"0.5 0.5 0.5 0.5 0.5 0.5 0 0 0 1 1 1", true, C::Collinear,
     "Пересечение состоит из одной точки(0.5;0.5;0.5)"},
    {"0.1 0 0 0.7 0 0 0.3 0 0 0.3 0 0", true, C::Collinear,
     "Пересечение состоит из одной точки(0.3;0;0)"},
    // A plane 10^-4000 away: its sign is certain though the value is tiny.
    {"0 0 0 1 0 0 0.5 -1 1e-4000 0.5 1 0", true, C::Skew, "Пересечение пусто"},
    // Directions 10^-21 apart, with no scaled integers to tell: the rationals.
    {"1 2 3 4 5 6 7 8 9 10 11 12.000000000000000000001", false, C::Crossing, "Пересечение пусто"},
    // The meeting point's x is 1.000000000000005, exactly halfway between
    // two 15-digit values (ties go to even), from a widened input: its
    // enclosure cannot tell how it prints.
    {"0 0 0 2 0 0 1 -1 0 1.000000000000015 2 0", false, C::Crossing,
     "Пересечение состоит из одной точки(1;0;0)"},
    // The same tie from ends that 80 bits hold exactly (s = 5^-15 along the
    // second segment). Only upward rounding makes the enclosure of x wider
    // than one value, and so the filter leave it to the rationals: rounded
    // to nearest, the filter would settle it on one side of the tie.
    {"0 0 0 2 0 0 1 -1 0 1.000152587890625 30517578124 0", false, C::Crossing,
     "Пересечение состоит из одной точки(1;0;0)"},
};

struct TLine {
  std::array<std::string, 12> Fields;
  std::array<std::string_view, 12> Texts;
  std::array<Extended, 12> Values;
  std::array<TShortDecimal, 12> Numbers;
  TSegment3 S1;
  TSegment3 S2;

  explicit TLine(const char* line) {
    std::istringstream in(line);
    for (size_t i = 0; i < 12; ++i) {
      in >> Fields[i];
      Texts[i] = Fields[i];
      Values[i] = StrToFloat(Texts[i], '.');
      ReadShortDecimal(Texts[i], '.', Numbers[i]);
    }
    S1 = {{Values[0], Values[1], Values[2]}, {Values[3], Values[4], Values[5]}};
    S2 = {{Values[6], Values[7], Values[8]}, {Values[9], Values[10], Values[11]}};
  }
};

std::string Text(const TExactAnswer& a) {
  return ResultLineOf(a, [](const TDecimalPoint& p) { return DecimalPointText(p, '.'); });
}

uint16_t ControlWord() {
  uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

TEST(ExactFilter, SettlesWhereTheIntervalsTellAndAnswersAsTheRationals) {
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.line);
    const TLine line(row.line);
    TExactAnswer quick;
    EXPECT_EQ(TryExactAnswerByIntervals(line.Numbers, line.Values, quick), row.settled);
    if (row.settled) {
      EXPECT_EQ(quick.Case, row.kase);
      EXPECT_EQ(Text(quick), row.answer);
    }
    const TExactAnswer answer = ExactAnswer(line.Texts, '.', line.S1, line.S2);
    EXPECT_EQ(answer.Case, row.kase);
    EXPECT_EQ(Text(answer), row.answer);
    EXPECT_EQ(Text(ExactAnswerByRationals(line.Texts, '.')), row.answer);
  }
}

TEST(ExactFilter, LeavesTheRoundingAsItFoundIt) {
  const uint16_t before = ControlWord();
  for (const TRow& row : kRows) {
    const TLine line(row.line);
    TExactAnswer answer;
    (void)TryExactAnswerByIntervals(line.Numbers, line.Values, answer);
    EXPECT_EQ(ControlWord(), before) << row.line;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST) << row.line;
  }
}

// The first try, from the values alone: only skew lines whose side the
// error bound makes certain, and nothing that might be beyond the bound.
TEST(ExactFilter, SettlesByTheErrorBoundOnlyCertainSkewLines) {
  struct TBoundRow {
    const char* line;
    bool settled;
    C kase;  // the rationals' case
  };
  const TBoundRow rows[] = {
      {"0 0 0 1 0 0 0 1 1 0 2 1", true, C::Skew},
      {"-1.7236503888138261e-6 0.3 7 1e70 2 -5 0.1 0.2 -0.3 4 5 6", true, C::Skew},
      // A side that is exactly zero: never beyond its bound.
      {"0 0 0 2 0 0 1 -1 0 1 1 0", false, C::Crossing},
      {"0.1 0.2 0.3 0.3 0.6 0.9 0.2 0.4 0.6 0.5 1 1.5", false, C::Collinear},
      // Coplanar values whose texts are not: the error bound cannot tell.
      {"1 2 3 4 5 6 7 8 9 10 11 12.000000000000000000001", false, C::Crossing},
      // Values outside [2^-250, 2^250], and a text that is no zero read as 0.
      {"0 0 0 1 0 0 0.5 -1 1e-4000 0.5 1 0", false, C::Skew},
      {"0 0 0 1 0 0 0 1 1e-5000 0 2 1e-5000", false, C::Skew},
      {"0 0 0 1 0 0 0 1 1 0 2 1e1300", false, C::Skew},
      {"0 0 0 1 0 0 0 1 1 0 2 1e80", false, C::Skew},
      // A text too long to be sure of the exact bound without reading it.
      {"0 0 0 1 0 0 0 1 1 0 2 1.00000000000000000000000000000000000000000000000000000000000000001",
       false, C::Skew},
  };
  for (const TBoundRow& row : rows) {
    SCOPED_TRACE(row.line);
    const TLine line(row.line);
    TExactAnswer quick;
    EXPECT_EQ(TryExactAnswerByErrorBound(line.Texts, EndValuesOf(line.Values), quick), row.settled);
    if (row.settled) {
      EXPECT_EQ(quick.Case, C::Skew);
      EXPECT_EQ(Text(quick), "Пересечение пусто");
    }
    EXPECT_EQ(ExactAnswerByRationals(line.Texts, '.').Case, row.kase);
  }
  // SSE rounding other than to nearest: no try at all.
  const TLine line(rows[0].line);
  TExactAnswer quick;
  uint32_t saved;
  asm volatile("stmxcsr %0" : "=m"(saved));
  const uint32_t upward = (saved & ~0x6000U) | 0x4000U;
  asm volatile("ldmxcsr %0" ::"m"(upward) : "memory");
  const bool settled = TryExactAnswerByErrorBound(line.Texts, EndValuesOf(line.Values), quick);
  asm volatile("ldmxcsr %0" ::"m"(saved) : "memory");
  EXPECT_FALSE(settled);
}

TEST(TextShape, TellsTextsOfAtMost15Places) {
  const std::pair<const char*, bool> rows[] = {
      {"7", true},
      {"-4", true},
      {"1e5", true},
      {"1E5", true},
      {"-46", true},
      {"38.75", true},
      {"2.5e-1", false},
      {"-.25E2", false},
      {"1234567e1", false},
      {"123456789012e1", false},
      {"-0.123456789012", true},
      {"1234567890123456", true},
      {"123456789012345e1", false},
      {"12345678901234567", false},
      {"0e99", false},
  };
  for (const auto& [text, plain] : rows) EXPECT_EQ(HasAtMost15Places(text), plain) << text;
  // An exponent at every place of texts of 4 to 16 characters.
  for (size_t n = 4; n <= 16; ++n)
    for (size_t at = 1; at + 1 < n; ++at) {
      std::string text(n, '1');
      text[at] = at % 2 == 0 ? 'e' : 'E';
      EXPECT_FALSE(HasAtMost15Places(text)) << text;
    }
}

TEST(ShortDecimal, ReadsTheDigitsThatMatter) {
  struct TShortRow {
    const char* text;
    bool negative;
    uint64_t lead;
    long long exponent;
    long long count;
  };
  const TShortRow rows[] = {
      {"-0012.3400e+2", true, 1234, 0, 4},
      {"  5.  ", false, 5, 0, 1},
      {"100", false, 1, 2, 1},
      {".25", false, 25, -2, 2},
      {"0.000000000000000000000000000001", false, 1, -30, 1},
      {"123456789012345678901234567890", false, 1234567890123456789ULL, 1, 29},
      {"1.0000000000000000000000000000000000000000000000000000000000000000000001", false,
       1000000000000000000ULL, -70, 71},
      {"1e99999999999999999999", false, 1, 1'000'000'000'000'000LL, 1},
      {"-0e5", false, 0, 0, 0},
  };
  for (const TShortRow& row : rows) {
    SCOPED_TRACE(row.text);
    TShortDecimal d;
    ReadShortDecimal(row.text, '.', d);
    EXPECT_EQ(d.Negative, row.negative);
    EXPECT_EQ(d.Lead, row.lead);
    EXPECT_EQ(d.Exponent, row.exponent);
    EXPECT_EQ(d.Count, row.count);
  }
  for (const char* bad : {"", " ", "1.2.3", "1e", "e5", ".", "1 2", "+-1", "0x10"}) {
    TShortDecimal d;
    EXPECT_THROW(ReadShortDecimal(bad, '.', d), EConvertError) << bad;
  }
}

TEST(ExactFilter, RefusesWhatTheRationalsRefuse) {
  // 10001 places from the units to the last digit: beyond the bound either way.
  std::string tiny = "0." + std::string(10000, '0') + "1";
  std::array<std::string, 12> f = {"0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "1", tiny};
  std::array<std::string_view, 12> texts;
  for (size_t i = 0; i < 12; ++i) texts[i] = f[i];
  const TSegment3 S1{{0, 0, 0}, {1, 0, 0}};
  const TSegment3 S2{{0, 0, 0}, {0, 1, 0}};
  try {
    (void)ExactAnswer(texts, '.', S1, S2);
    ADD_FAILURE() << "no refusal";
  } catch (const EExactLimit& e) {
    EXPECT_EQ(e.Reason(), EExactLimit::TReason::Places);
    EXPECT_EQ(e.Amount(), 10002);
  }
}

}  // namespace
