// The exact answer behind its interval filter against the rationals alone,
// on generated lines of every family the batch tool meets: the same printed
// answer, or the same refusal, on every line the kernel answers (exactly
// coplanar and parallel lines near the error bound's range edges among
// them, where a bound too small would call lines skew). Reports how
// often the intervals settled a line. The count comes from
// INTERSECT3D_GATE_CASES. Over 500 lines: each family's generator stands
// beside its gate, so what a family covers is read in one place.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/result_text.h"
#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_digits.h"
#include "exact/exact_filter.h"
#include "exact/exact_filter_binary.h"
#include "exact/exact_filter_bound.h"
#include "exact/exact_intersection.h"
#include "gate_cases.h"
#include "kernel/intersection.h"
#include "numbers/faults.h"
#include "numbers/int128.h"
#include "numbers/number_text.h"
#include "numbers/point_text.h"

namespace {

enum class TFamily {
  SmallIntegers,
  ShortDecimals,
  Magnitudes,
  Constructed,
  NearlyConstructed,
  Degenerate,
  FullDoubles,
  Exponents17,
  NumberForms,
  Boundary,
  RangeEdges
};
constexpr int kFamilies = 11;
const char* const kFamilyNames[kFamilies] = {
    "small integers",     "short decimals",  "magnitudes",   "constructed",
    "nearly constructed", "degenerate",      "full doubles", "17 digits and e",
    "number forms",       "boundary values", "range edges"};

class TLines {
 public:
  explicit TLines(uint64_t seed) : state_(seed) {}

  std::array<std::string, 12> Line(TFamily family) {
    std::array<std::string, 12> f;
    switch (family) {
      case TFamily::SmallIntegers: {
        const int k = Pick({1, 2, 5});
        for (auto& s : f) s = std::to_string(Int(-k, k));
        break;
      }
      case TFamily::ShortDecimals:
        for (auto& s : f)
          s = Shortest(static_cast<double>(Int(-9999, 9999)) / Pick({1, 4, 8, 10, 100, 1000}));
        break;
      case TFamily::Magnitudes: {
        static const char* const kMagnitudes[] = {
            "1e4000",    "-1e4000",    "1e-4000", "1e2466",  "1e2467",    "-1e2467", "1.1e4932",
            "1.18e4932", "-1.18e4932", "1e4932",  "1e-4940", "3.6e-4951", "1e-5000", "1e3000",
            "2e3000",    "1e308",      "1e-308",  "0",       "-0",        "1",       "-1"};
        for (auto& s : f)
          s = Draw() % 10 < 6 ? kMagnitudes[Draw() % 21] : std::to_string(Int(-3, 3));
        break;
      }
      case TFamily::Constructed: f = Constructed(); break;
      case TFamily::NearlyConstructed: {
        // One field a unit of its last digit or far beyond it away: the
        // exact signs the filter must find, nearest zero.
        f = Constructed();
        std::string& s = f[Draw() % 12];
        if (Draw() % 2 != 0 && s.find_first_of("eE") == std::string::npos) {
          s +=
              s.find('.') == std::string::npos ? ".000000000000000000001" : "000000000000000000001";
        } else {
          const size_t at = s.find_last_of("0123456789", s.find_first_of("eE"));
          if (s[at] != '9') ++s[at];
        }
        break;
      }
      case TFamily::Degenerate: {
        std::array<std::string, 3> p[2];
        for (auto& pt : p)
          for (auto& s : pt) s = std::to_string(Int(-2, 2));
        const int which = Int(0, 2);
        const int order[3][4] = {{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 1, 1, 1}};
        for (int e = 0; e < 4; ++e)
          for (int c = 0; c < 3; ++c)
            f[static_cast<size_t>(3 * e + c)] = p[order[which][e]][static_cast<size_t>(c)];
        break;
      }
      case TFamily::FullDoubles:
        for (auto& s : f) s = Shortest(Uniform() * 2000 - 1000);
        break;
      case TFamily::Exponents17:
        for (auto& s : f) {
          const std::string d =
              std::to_string(10000000000000000ULL + Draw() % 90000000000000000ULL);
          // d.d...de±x, built by appending: GCC 12 warns falsely (-Wrestrict) on joins.
          s.clear();
          if (Draw() % 2) s.push_back('-');
          s.push_back(d[0]);
          s.push_back('.');
          s.append(d, 1);
          s.push_back('e');
          s.append(std::to_string(Int(-9, 9)));
        }
        break;
      case TFamily::NumberForms: {
        static const char* const kForms[] = {"2e0",
                                             "+1",
                                             ".5",
                                             "5.",
                                             "-.25",
                                             "1E+2",
                                             "1e-2",
                                             "007",
                                             "-0.0",
                                             "0.1",
                                             "1.5e-7",
                                             "123456789012345678901234567890",
                                             "0.000000000000000000000000000001",
                                             "3e1"};
        for (auto& s : f) s = Draw() % 2 ? kForms[Draw() % 14] : std::to_string(Int(-2, 2));
        break;
      }
      case TFamily::Boundary: {
        // The largest finite values, denormals, halfway cases at 64 bits.
        static const char* const kEdges[] = {"1.18973149535723176502e4932",
                                             "-1.18973149535723176502e4932",
                                             "3.64519953188247460253e-4951",
                                             "1e-4945",
                                             "18446744073709551617",
                                             "18446744073709551615",
                                             "9223372036854775809",
                                             "0.30000000000000004",
                                             "1.000000000000005",
                                             "2.5e-16",
                                             "1e19",
                                             "99999999999999999999"};
        for (auto& s : f) s = Draw() % 3 ? kEdges[Draw() % 12] : std::to_string(Int(-2, 2));
        break;
      }
      case TFamily::RangeEdges: f = CoplanarNearTheRangeEdges(); break;
    }
    return f;
  }

 private:
  uint64_t Draw() {  // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Draw() % static_cast<uint64_t>(hi - lo + 1));
  }
  int Pick(std::initializer_list<int> values) { return *(values.begin() + Draw() % values.size()); }
  double Uniform() { return static_cast<double>(Draw() >> 11) * 0x1p-53; }

  static std::string Shortest(double v) {
    if (v == static_cast<double>(static_cast<long long>(v)) && v < 1e15 && v > -1e15)
      return std::to_string(static_cast<long long>(v));
    char buf[40];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }

  // Crossing, collinear, parallel pairs and copies of one segment, built in
  // doubles from a point and directions and printed as doubles print.
  std::array<std::string, 12> Constructed() {
    static const double kScales[] = {1, 1, 0.5, 0.25, 0.1, 1e-3, 1e6, 1e300, 1e-300};
    const double scale = kScales[Draw() % 9];
    double p[3], u[3], v[3];
    for (int i = 0; i < 3; ++i) {
      p[i] = Int(-20, 20) * scale;
      u[i] = Int(-4, 4) * scale;
      v[i] = Int(-4, 4) * scale;
    }
    const int kind = Int(0, 3);
    const int a = Int(-3, 3), b = Int(-3, 3), c = Int(-3, 3), e = Int(-3, 3);
    double s[12];
    auto at = [&](const double* base, int k, const double* d, double* out) {
      for (int i = 0; i < 3; ++i) out[i] = base[i] + k * d[i];
    };
    at(p, a, u, s);
    at(p, b, u, s + 3);
    if (kind == 0) {
      at(p, c, v, s + 6);
      at(p, e, v, s + 9);
    } else if (kind == 1) {
      at(p, c, u, s + 6);
      at(p, e, u, s + 9);
    } else if (kind == 2) {
      double q[3];
      for (int i = 0; i < 3; ++i) q[i] = p[i] + v[i];
      at(q, c, u, s + 6);
      at(q, e, u, s + 9);
    } else {
      const bool reversed = Draw() % 2 != 0;
      for (int i = 0; i < 6; ++i) s[6 + i] = reversed ? s[(i + 3) % 6] : s[i];
    }
    std::array<std::string, 12> f;
    for (size_t i = 0; i < 12; ++i) f[i] = Shortest(s[i]);
    return f;
  }

  // Exactly coplanar or exactly parallel pairs whose values are not binary:
  // whole numbers of up to 16 digits combined from a point and directions,
  // each axis scaled by its own power of ten, which keeps the lines' planes
  // and directions. An axis lies near 1e-75 or 1e75 (2^-250 and 2^250, the
  // error bound's range) or anywhere between, so magnitudes mix across axes
  // and, by the digits' lengths, along one. Here the lines are never skew,
  // and an error bound too small would call some of them skew.
  std::array<std::string, 12> CoplanarNearTheRangeEdges() {
    long long p[3], u[3], v[3], q[3];
    auto whole = [&] {
      static const long long kTens[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000};
      const long long n =
          1 + static_cast<long long>(Draw() % static_cast<uint64_t>(kTens[1 + Draw() % 16]));
      return Draw() % 2 ? n : -n;
    };
    for (int c = 0; c < 3; ++c) {
      p[c] = whole();
      u[c] = whole();
      v[c] = whole();
      q[c] = whole();
    }
    const int kind = Int(0, 2);
    const int a = Int(-3, 3), b = Int(-3, 3), c1 = Int(-3, 3), c2 = Int(-3, 3);
    const int d1 = Int(-3, 3), d2 = kind == 1 ? d1 : Int(-3, 3);
    long long s[12];
    for (int c = 0; c < 3; ++c) {
      s[c] = p[c] + a * u[c];
      s[3 + c] = p[c] + b * u[c];
      // In the plane of p, u, v; parallel to u from q, off it.
      const long long base = kind == 2 ? q[c] : p[c];
      const int t1 = kind == 2 ? 0 : d1, t2 = kind == 2 ? 0 : d2;
      s[6 + c] = base + c1 * u[c] + t1 * v[c];
      s[9 + c] = base + c2 * u[c] + t2 * v[c];
    }
    // Each axis's power: its smallest value at 10^-75.25 or a step above
    // (2^-250 is 10^-75.26), its largest at 10^75.25 or a step below (2^250
    // is 10^75.26), or anywhere between.
    int exponent[3];
    for (int c = 0; c < 3; ++c) {
      double least = 1e300, most = 0;
      for (int e = 0; e < 4; ++e) {
        const double m = std::fabs(static_cast<double>(s[3 * e + c]));
        if (m != 0) least = std::min(least, m);
        most = std::max(most, m);
      }
      if (most == 0) least = most = 1;
      const int low = static_cast<int>(std::ceil(-75.25 - std::log10(least)));
      const int high = static_cast<int>(std::floor(75.25 - std::log10(most)));
      const int edge = Int(0, 2);
      exponent[c] = edge == 0 ? low + Int(0, 1) : edge == 1 ? high - Int(0, 1) : Int(low, high);
    }
    std::array<std::string, 12> f;
    for (size_t i = 0; i < 12; ++i) {
      f[i] = std::to_string(s[i]);
      if (s[i] != 0) {
        f[i].push_back('e');
        f[i].append(std::to_string(exponent[i % 3]));
      }
    }
    return f;
  }

  uint64_t state_;
};

// v as a rational, exactly: its 64-bit significand times a power of two.
mpq_class RationalOf(Extended v) {
  if (v == 0) return 0;
  int e = 0;
  const Extended m = std::frexp(std::fabs(v), &e);
  const auto significand = static_cast<unsigned long>(std::ldexp(m, 64));
  mpq_class q{mpz_class(significand)};
  if (e >= 64)
    q *= mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(e - 64));
  else
    q /= mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(64 - e));
  return v < 0 ? mpq_class(-q) : q;
}

bool SameRational(const TPoint3& p, const TExactPoint& q) {
  return RationalOf(p.X) == q.X && RationalOf(p.Y) == q.Y && RationalOf(p.Z) == q.Z;
}

std::string ReferencePoint(const TExactPoint& p) {
  // Appended, not joined with +: GCC 12 warns falsely (-Wrestrict) on "(" + text.
  std::string text = "(";
  text += ExactToStr(p.X, '.');
  text += ';';
  text += ExactToStr(p.Y, '.');
  text += ';';
  text += ExactToStr(p.Z, '.');
  text += ')';
  return text;
}

std::string FilteredPoint(const TDecimalPoint& p) { return DecimalPointText(p, '.'); }

// The case as a digit before the line: the record's case must agree too.
template <class Answer, class PointText>
std::string Printed(const Answer& answer, const PointText& text) {
  return std::to_string(static_cast<int>(answer.Case)) + " " + ResultLineOf(answer, text);
}

TEST(ExactFilterGate, AnswersAsTheRationalsOnEveryFamily) {
  const long cases = GateCases(1'000'000);
  TLines lines(20261226);
  long answered[kFamilies] = {};
  long settled[kFamilies] = {};
  long fromTexts[kFamilies] = {};
  long byBound[kFamilies] = {};
  long byBinary[kFamilies] = {};
  long asValues[kFamilies] = {};
  long byEither[kFamilies] = {};  // by either quick try
  long refused[kFamilies] = {};
  long mismatches = 0;
  for (long i = 0; i < cases; ++i) {
    const auto family = static_cast<TFamily>(i % kFamilies);
    const std::array<std::string, 12> f = lines.Line(family);
    std::array<std::string_view, 12> texts;
    std::array<Extended, 12> values;
    bool read = true;
    for (size_t k = 0; k < 12 && read; ++k) {
      texts[k] = f[k];
      EConvertError::TReason reason;
      read = TryStrToFloat(texts[k], '.', values[k], reason);
    }
    if (!read) continue;
    const TSegment3 S1{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
    const TSegment3 S2{{values[6], values[7], values[8]}, {values[9], values[10], values[11]}};
    try {
      (void)Intersect(S1, S2);
    } catch (const EMathError&) {
      continue;  // an error line gets no exact opinion
    }
    const int k = static_cast<int>(family);
    ++answered[k];
    std::string expected;
    std::string actual;
    bool limited = false;
    TExactIntersection exact;
    try {
      exact = ExactIntersectTexts(texts, '.');
      expected = Printed(exact, ReferencePoint);
    } catch (const EExactLimit& e) {
      expected = e.what();
      limited = true;
    }
    try {
      actual = Printed(ExactAnswer(texts, '.', S1, S2), FilteredPoint);
    } catch (const EExactLimit& e) {
      actual = e.what();
      ++refused[k];
    }
    if (!limited) {
      // Each try on its own must answer as the rationals too.
      if (TExactAnswer quick; TryExactAnswerByErrorBound(texts, EndValuesOf(values), quick)) {
        ++byBound[k];
        const std::string q = Printed(quick, FilteredPoint);
        if (q != expected) actual = "by the error bound: " + q;
      }
      // As values: each named point must be the rationals' exactly.
      if (TIntersection quick; TryExactAnswerAsValues(texts, EndValuesOf(values), quick)) {
        ++asValues[k];
        const std::string q = Printed(AnswerOfValues(quick), FilteredPoint);
        if (q != expected) actual = "as values: " + q;
        const bool same =
            quick.Kind == TIntersectionKind::Empty ||
            (SameRational(quick.P, exact.P) &&
             (quick.Kind == TIntersectionKind::Point || SameRational(quick.Q, exact.Q)));
        if (!same) actual = "as values, not the rationals' points: " + q;
        // And as the rationals' record, where it can be one.
        if (quick.Kind != TIntersectionKind::Empty || quick.Case != TIntersectionCase::Crossing) {
          const TExactIntersection record = ExactRecordOfValues(quick);
          const auto samePoint = [](const TExactPoint& a, const TExactPoint& b) {
            return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
          };
          if (record.Kind != exact.Kind || record.Case != exact.Case ||
              !samePoint(record.P, exact.P) || !samePoint(record.Q, exact.Q))
            actual = "as the rationals' record: " + Printed(record, ReferencePoint);
        }
      }
      if (TExactAnswer either; TryExactAnswerFromBinary(texts, EndValuesOf(values), either) ||
                               TryExactAnswerByErrorBound(texts, EndValuesOf(values), either))
        ++byEither[k];
      if (TExactAnswer quick; TryExactAnswerFromBinary(texts, EndValuesOf(values), quick)) {
        ++byBinary[k];
        const std::string q = Printed(quick, FilteredPoint);
        if (q != expected) actual = "from the binary values: " + q;
      }
      if (TExactAnswer quick; TryExactAnswerFromTexts(texts, '.', values, quick)) {
        ++fromTexts[k];
        const std::string q = Printed(quick, FilteredPoint);
        if (q != expected) actual = "from the texts: " + q;
      }
      std::array<TShortDecimal, 12> numbers;
      for (size_t n = 0; n < 12; ++n) ReadShortDecimal(texts[n], '.', numbers[n]);
      if (TExactAnswer quick; TryExactAnswerByIntervals(numbers, values, quick)) ++settled[k];
    }
    if (limited) {
      // A refused line must be refused before the first try too.
      if (TExactAnswer quick; TryExactAnswerByErrorBound(texts, EndValuesOf(values), quick))
        actual = "settled by the error bound beyond the bound";
      if (TExactAnswer quick; TryExactAnswerFromBinary(texts, EndValuesOf(values), quick))
        actual = "settled from the binary values beyond the bound";
      if (TIntersection quick; TryExactAnswerAsValues(texts, EndValuesOf(values), quick))
        actual = "settled as values beyond the bound";
    }
    if (actual != expected && ++mismatches <= 10) {
      std::string line;
      for (const std::string& s : f) line += s + " ";
      ADD_FAILURE() << kFamilyNames[k] << ": " << line << "\n  rationals: " << expected
                    << "\n  filtered:  " << actual;
    }
  }
  EXPECT_EQ(mismatches, 0);
  long allAnswered = 0, allSettled = 0, allByBound = 0, allByBinary = 0, allQuick = 0;
  for (int k = 0; k < kFamilies; ++k) {
    auto share = [&](const long* n) {
      return answered[k] ? 100.0 * static_cast<double>(n[k]) / static_cast<double>(answered[k])
                         : 0.0;
    };
    std::printf(
        "  %-20s %8ld answered, settled %5.1f%% by the error bound, %5.1f%% from the binary "
        "values (%5.1f%% as values), %5.1f%% by the intervals (%5.1f%% from the texts alone), "
        "%ld beyond the bound\n",
        kFamilyNames[k], answered[k], share(byBound), share(byBinary), share(asValues),
        share(settled), share(fromTexts), refused[k]);
    allAnswered += answered[k];
    allSettled += settled[k];
    allByBound += byBound[k];
    allByBinary += byBinary[k];
    allQuick += byEither[k];
    // Every family must have reached the exact opinion.
    EXPECT_GT(answered[k], 0) << kFamilyNames[k];
  }
  std::printf(
      "  all: %ld lines, %ld answered, settled %.2f%% by the error bound, %.2f%% from the "
      "binary values, %.2f%% by either, %.2f%% by the intervals\n",
      cases, allAnswered,
      100.0 * static_cast<double>(allByBound) / static_cast<double>(allAnswered),
      100.0 * static_cast<double>(allByBinary) / static_cast<double>(allAnswered),
      100.0 * static_cast<double>(allQuick) / static_cast<double>(allAnswered),
      100.0 * static_cast<double>(allSettled) / static_cast<double>(allAnswered));
  // Each quick try must have settled lines, and left some to the next.
  EXPECT_GT(allByBound, 0);
  EXPECT_LT(allByBound, allAnswered);
  EXPECT_GT(allByBinary, 0);
  EXPECT_LT(allByBinary, allAnswered);
}

// Two lines through one point, whose x is 38 digits at k = -55: a reading
// of that text that is not the nearest value would let the error bound call
// the lines skew. Both opinions must give the point.
TEST(ExactFilterGate, LinesThroughAPointOf38DigitsAtKMinus55) {
  const std::string x = "97431832101932147443294525146484375000e-55";
  const std::string y = "9.7431832101932147443294525146484375e-18";
  const std::array<std::string, 12> f = {"0", "0", "0", "1", "1", "1", x, y, "-1", x, y, "1"};
  std::array<std::string_view, 12> texts;
  std::array<Extended, 12> values;
  for (size_t k = 0; k < 12; ++k) {
    texts[k] = f[k];
    values[k] = StrToFloat(texts[k], '.');
  }
  const TSegment3 S1{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
  const TSegment3 S2{{values[6], values[7], values[8]}, {values[9], values[10], values[11]}};
  const std::string point =
      "Пересечение состоит из одной точки"
      "(9.74318321019321E-18;9.74318321019321E-18;9.74318321019321E-18)";
  EXPECT_EQ(ResultLineOf(ExactIntersectTexts(texts, '.'), ReferencePoint), point);
  EXPECT_EQ(ResultLineOf(ExactAnswer(texts, '.', S1, S2), FilteredPoint), point);
  TExactAnswer quick;
  EXPECT_FALSE(TryExactAnswerByErrorBound(texts, EndValuesOf(values), quick));
}

// Exact decimals whose answers need exact zeros: the fixed-width integers'
// record and answer against the rationals', and the families above through
// the same comparison wherever the integers take the line.
enum class TDecimalFamily { Coplanar17, MovedIntegers, Collinear17, ScaledIntegers };
constexpr int kDecimalFamilies = 4;
const char* const kDecimalFamilyNames[kDecimalFamilies] = {
    "coplanar 17 digits", "moved integers", "collinear 17 digits", "scaled integers"};

// n / 10^places as a plain decimal, trailing zeros of the fraction dropped.
std::string DecimalText(TInt128 n, int places) {
  const bool negative = n < 0;
  std::string digits;
  for (TInt128 m = negative ? -n : n; m != 0; m /= 10)
    digits.insert(digits.begin(), char('0' + int(m % 10)));
  if (digits.empty()) return "0";
  if (static_cast<int>(digits.size()) <= places)
    digits.insert(0, static_cast<size_t>(places + 1) - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - static_cast<size_t>(places));
  std::string fraction = digits.substr(digits.size() - static_cast<size_t>(places));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

class TDecimalLines {
 public:
  explicit TDecimalLines(uint64_t seed) : state_(seed) {}

  std::array<std::string, 12> Line(TDecimalFamily family) {
    std::array<std::string, 12> f;
    switch (family) {
      case TDecimalFamily::Coplanar17: {
        // Four points on a plane x, y or z = c, or x = y.
        const std::string c = Digits17();
        const int axis = Int(0, 3);
        for (size_t e = 0; e < 4; ++e) {
          const std::string a = Digits17(), b = Digits17();
          std::array<std::string, 3> p = axis == 3   ? std::array<std::string, 3>{a, a, b}
                                         : axis == 0 ? std::array<std::string, 3>{c, a, b}
                                         : axis == 1 ? std::array<std::string, 3>{a, c, b}
                                                     : std::array<std::string, 3>{a, b, c};
          for (size_t k = 0; k < 3; ++k) f[3 * e + k] = p[k];
        }
        break;
      }
      case TDecimalFamily::MovedIntegers: {
        // Crossing, collinear or parallel pairs of integers, one coordinate
        // moved by 1e-15 ... 5e-20.
        const std::array<TInt128, 12> s = Constructed(9, 3);
        static const int kSteps[6][2] = {{1, 15}, {2, 16}, {5, 17}, {1, 18}, {3, 19}, {5, 20}};
        const auto* step = kSteps[Draw() % 6];
        const size_t moved = Draw() % 12;
        for (size_t i = 0; i < 12; ++i) {
          TInt128 n = s[i];
          int places = 0;
          if (i == moved) {
            places = step[1];
            n = n * Pow10(places) + (Draw() % 2 ? step[0] : -step[0]);
          }
          f[i] = DecimalText(n, places);
        }
        break;
      }
      case TDecimalFamily::Collinear17: {
        const int axis = Int(0, 2);
        const std::string a = Digits17(), b = Digits17();
        for (size_t e = 0; e < 4; ++e)
          for (size_t k = 0; k < 3; ++k)
            f[3 * e + k] = static_cast<int>(k) == axis       ? Digits17()
                           : k == 0 || (k == 1 && axis == 0) ? a
                                                             : b;
        break;
      }
      case TDecimalFamily::ScaledIntegers: {
        const int digits = Int(1, 17);
        const TInt128 scale =
            Pow10(digits - 1) +
            static_cast<TInt128>(Draw() % static_cast<uint64_t>(9 * Pow10(digits - 1)));
        const int places = Int(0, digits);
        const std::array<TInt128, 12> s = Constructed(20, 4);
        for (size_t i = 0; i < 12; ++i) f[i] = DecimalText(s[i] * scale, places);
        break;
      }
    }
    return f;
  }

 private:
  uint64_t Draw() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Draw() % static_cast<uint64_t>(hi - lo + 1));
  }
  static TInt128 Pow10(int k) {
    TInt128 p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
  }
  // 17 significant digits, below 1000 in magnitude, as the kinds of input
  // the batch tool meets from doubles.
  std::string Digits17() {
    static const int kPlaces[] = {14, 14, 15, 16, 18};
    const TInt128 n = static_cast<TInt128>(10000000000000000ULL + Draw() % 90000000000000000ULL);
    return DecimalText(Draw() % 2 ? -n : n, kPlaces[Draw() % 5]);
  }
  // Crossing, collinear, parallel pairs or a point against a segment, from
  // a point within p and directions within d.
  std::array<TInt128, 12> Constructed(int p, int d) {
    TInt128 base[3], u[3], v[3];
    for (int c = 0; c < 3; ++c) {
      base[c] = Int(-p, p);
      u[c] = Int(-d, d);
      v[c] = Int(-d, d);
    }
    const int kind = Int(0, 3);
    const int a = Int(-2, 2), b = kind == 3 ? a : Int(-2, 2), c = Int(-2, 2), e = Int(-2, 2);
    std::array<TInt128, 12> s;
    for (size_t k = 0; k < 3; ++k) {
      s[k] = base[k] + a * u[k];
      s[3 + k] = base[k] + b * u[k];
      const TInt128 shift = kind == 2 ? v[k] : 0;
      const TInt128* along = kind == 0 ? v : u;
      s[6 + k] = base[k] + shift + c * along[k];
      s[9 + k] = base[k] + shift + e * along[k];
    }
    return s;
  }

  uint64_t state_;
};

std::string RationalTexts(const TExactPoint& p) {
  return p.X.get_str() + " " + p.Y.get_str() + " " + p.Z.get_str() + " " + ReferencePoint(p);
}

std::string FractionTexts(const TFractionPoint& p) {
  std::string text;
  for (const TExactFraction* c : {&p.X, &p.Y, &p.Z}) {
    AppendFractionText(*c, text);
    text += ' ';
  }
  return text + PointText(p, [](const TExactFraction& v) { return FractionToStr(v, '.'); });
}

// The record as the machine formats print it: kind, case, and each point it
// names, the meeting point of lines that cross outside a segment too.
template <class Record, class Texts>
std::string RecordText(const Record& r, const Texts& texts) {
  std::string text =
      std::to_string(static_cast<int>(r.Kind)) + " " + std::to_string(static_cast<int>(r.Case));
  if (r.Kind != TIntersectionKind::Empty || r.Case == TIntersectionCase::Crossing)
    text += " P " + texts(r.P);
  if (r.Kind == TIntersectionKind::Segment) text += " Q " + texts(r.Q);
  return text;
}

TEST(ExactFilterGate, DecimalIntegersAsTheRationalsOnExactDecimals) {
  const long cases = GateCases(400'000);
  TDecimalLines decimals(20270104);
  TLines others(20270105);
  long taken[kDecimalFamilies] = {};
  long drawn[kDecimalFamilies] = {};
  long takenOthers = 0;
  // Shapes drawn among the lines the integers took: kind x case.
  long shapes[3][4] = {};
  long mismatches = 0;
  for (long i = 0; i < cases; ++i) {
    // One line in five from the families above, the rest exact decimals.
    const bool other = i % 5 == 4;
    const int k = static_cast<int>(i % 5 % kDecimalFamilies);
    const std::array<std::string, 12> f =
        other ? others.Line(static_cast<TFamily>((i / 5) % kFamilies))
              : decimals.Line(static_cast<TDecimalFamily>(k));
    std::array<std::string_view, 12> texts;
    std::array<Extended, 12> values;
    bool read = true;
    for (size_t n = 0; n < 12 && read; ++n) {
      texts[n] = f[n];
      EConvertError::TReason reason;
      read = TryStrToFloat(texts[n], '.', values[n], reason);
    }
    if (!read) continue;
    if (!other) ++drawn[k];
    std::array<TShortDecimal, 12> numbers;
    for (size_t n = 0; n < 12; ++n) ReadShortDecimal(texts[n], '.', numbers[n]);
    TExactAnswer answer;
    const bool byIntegers = TryExactAnswerByDecimalIntegers(numbers, texts, answer);
    TFractionIntersection record;
    TExactAnswer recordAnswer;
    const bool recorded = TryExactRecordByDecimalIntegers(texts, '.', record, recordAnswer);
    std::string problem;
    if (byIntegers != recorded || byIntegers != FitsDecimalIntegers(numbers))
      problem = "the two tries take different lines";
    if (!byIntegers) {
      if (!other && problem.empty()) problem = "not taken";
    } else {
      (other ? takenOthers : taken[k]) += 1;
      ++shapes[static_cast<int>(answer.Kind)][static_cast<int>(answer.Case)];
      const TExactIntersection exact = ExactIntersectTexts(texts, '.');
      const std::string expected = Printed(exact, ReferencePoint);
      if (Printed(answer, FilteredPoint) != expected)
        problem = "answer " + Printed(answer, FilteredPoint) + " against " + expected;
      else if (Printed(recordAnswer, FilteredPoint) != expected)
        problem =
            "record's answer " + Printed(recordAnswer, FilteredPoint) + " against " + expected;
      else if (RecordText(record, FractionTexts) != RecordText(exact, RationalTexts))
        problem = "record " + RecordText(record, FractionTexts) + " against " +
                  RecordText(exact, RationalTexts);
    }
    if (!problem.empty() && ++mismatches <= 10) {
      std::string line;
      for (const std::string& s : f) line += s + " ";
      ADD_FAILURE() << (other ? "other" : kDecimalFamilyNames[k]) << ": " << line << "\n  "
                    << problem;
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (int k = 0; k < kDecimalFamilies; ++k) {
    std::printf("  %-20s %8ld drawn, %8ld decided in integers\n", kDecimalFamilyNames[k], drawn[k],
                taken[k]);
    EXPECT_GT(taken[k], 0) << kDecimalFamilyNames[k];
  }
  std::printf("  other families: %ld decided in integers\n", takenOthers);
  EXPECT_GT(takenOthers, 0);
  using K = TIntersectionKind;
  using C = TIntersectionCase;
  const std::pair<K, C> kShapes[] = {{K::Point, C::Crossing},    {K::Empty, C::Crossing},
                                     {K::Segment, C::Collinear}, {K::Point, C::Collinear},
                                     {K::Empty, C::Collinear},   {K::Empty, C::Parallel},
                                     {K::Empty, C::Skew}};
  for (const auto& [kind, c] : kShapes)
    EXPECT_GT(shapes[static_cast<int>(kind)][static_cast<int>(c)], 0)
        << "kind " << static_cast<int>(kind) << ", case " << static_cast<int>(c);
}

}  // namespace
