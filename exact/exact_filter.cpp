// The exact filter: reads the inputs (decimals or texts), runs the decision
// in upward rounding and rounds what it prints. Built with -frounding-math,
// as the decision it calls.
#include "exact/exact_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "exact/exact_filter_input.h"
#include "exact/exact_filter_small.h"
#include "exact/exact_filter_upward.h"
#include "exact/exact_interval.h"
#include "exact/exact_text_shape.h"
#include "exact/exact_wide_int.h"
#include "numbers/decimal_digits.h"
#include "numbers/powers.h"

namespace {

// Whether the extended value nearest the decimal is the decimal itself:
// Lead * 10^Exponent within 64 significant bits.
bool IsRepresentable(const TShortDecimal& d) {
  if (d.IsZero()) return true;
  if (!d.IsShort()) return false;
  if (d.Exponent >= 0)
    return d.Exponent <= 27 &&
           (static_cast<TUInt128>(d.Lead) * kPowersOf5[static_cast<size_t>(d.Exponent)]) >> 64 == 0;
  if (d.Exponent < -27) return false;
  const auto j = static_cast<size_t>(-d.Exponent);
  return d.Lead * kInversePow5[j] <= kMaxMultipleOf5[j];
}
bool SameDigits(const TDecimal15& a, const TDecimal15& b) {
  if (a.Negative != b.Negative || a.Exponent != b.Exponent || a.Count != b.Count) return false;
  for (int i = 0; i < a.Count; ++i)
    if (a.Digits[i] != b.Digits[i]) return false;
  return true;
}

// The rounding every real in the enclosure has, when they all have one.
bool RoundEnclosure(const TInterval& x, TDecimal15& out) {
  const Extended lo = -x.NegLo;
  const Extended hi = x.Hi;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  if (lo == 0 && hi == 0) {
    out = TDecimal15{};
    return true;
  }
  if (!(lo > 0 || hi < 0)) return false;  // zero and non-zero values print apart
  out = RoundTo15Digits(lo);
  return lo == hi || SameDigits(out, RoundTo15Digits(hi));
}

// The bits of v's sign and exponent, and of its significand.
unsigned SignExponentBits(const Extended& v) {
  uint16_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof bits);
  return bits;
}
unsigned ExponentBits(const Extended& v) { return SignExponentBits(v) & 0x7FFFU; }
uint64_t SignificandBits(const Extended& v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
constexpr unsigned kExponentBias = 16383;

// Ends beyond 2^4000 scaled down to it; false when one is not finite.
bool ScaleDown(TFilterInput& in) {
  Extended largest = 0;
  for (const Extended v : in.Values) largest = std::max(largest, std::fabs(v));
  if (!std::isfinite(largest)) return false;
  if (largest > 0x1p4000L) {
    const int k = std::ilogb(largest) - 4000;
    in.Scale = std::ldexp(Extended{1}, -k);
    in.Unscale = std::ldexp(Extended{1}, k);
  }
  return true;
}

// Runs the decision; false where it cannot settle the line.
bool Decide(TFilterInput& in, TFiltered& found) {
  // Differences double a magnitude, and the decision multiplies four of
  // them: below 2^4000 nothing it forms overflows, so no bound is infinite.
  // Larger ends are scaled down to that; the smallest may then lose bits,
  // which the upward rounding of their bounds keeps enclosed.
  // The exponents read from the bits: quicker than the x87's compares.
  // Small scaled integers come from ends far inside the range.
  if (!in.HasSmall) {
    unsigned top = 0;
    for (const Extended& v : in.Values) top = std::max(top, ExponentBits(v));
    if (top >= kExponentBias + 4000 && !ScaleDown(in)) return false;
  }
  const uint16_t saved = SetRoundingUpward();
  const bool settled = DecideUpward(in, found);
  RestoreRounding(saved);
  return settled;
}

// Runs the decision and rounds what it prints; digits(k) gives input k's
// 15-digit rounding.
template <class Digits>
bool Settle(TFilterInput& in, const Digits& digits, TExactAnswer& answer) {
  TFiltered found;
  if (!Decide(in, found)) return false;
  answer = TExactAnswer{};
  answer.Kind = found.Kind;
  answer.Case = found.Case;
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TDecimalPoint{digits(k), digits(k + 1), digits(k + 2)};
  };
  if (found.Kind == TIntersectionKind::Empty) return true;
  if (found.P >= 0) {
    answer.P = end(found.P);
  } else if (!RoundEnclosure(found.Crossing[0], answer.P.X) ||
             !RoundEnclosure(found.Crossing[1], answer.P.Y) ||
             !RoundEnclosure(found.Crossing[2], answer.P.Z)) {
    return false;
  }
  if (found.Q >= 0) answer.Q = end(found.Q);
  return true;
}
bool BinaryInput(const std::array<std::string_view, 12>& texts, const TEndValues& values,
                 TFilterInput& in) {
  // Why a text of at most 15 places is its value v = m 2^q when v has at
  // most 13 significant bits and |v| < 2^13: its decimal is D = N / 10^f,
  // f <= 15, and v is D correctly rounded, so |D - v| <= 2^(e - 64) for
  // 2^e <= |v|, e <= 12 + q; that is at most 2^(q - 52) and at most 2^-52.
  // Were D not v, |D - v| would be a multiple of 2^min(q, 0) / 10^f, at
  // least 2^min(q, 0) 10^-15, more than both.
  // Each value as m 2^q, m odd, where it is a zero or one that qualifies:
  // a normal value below 2^13 in magnitude with at most 13 significant
  // bits, and a text of at most 15 places.
  std::array<int64_t, 12> m;
  std::array<int, 12> q;
  int scale = std::numeric_limits<int>::min();
  bool anyZero = false;
  for (size_t i = 0; i < 12; ++i) {
    const uint64_t significand = SignificandBits(*values[i]);
    const unsigned signExponent = SignExponentBits(*values[i]);
    const int exponent = static_cast<int>(signExponent & 0x7FFFU) - 16383;  // 2^e <= |v|
    const bool zero = (signExponent & 0x7FFFU) == 0 && significand == 0;
    const int zeros = __builtin_ctzll(significand | uint64_t{1} << 63);
    const bool small =
        significand >> 63 != 0 && exponent <= 12 && exponent >= -16000 && zeros >= 51;
    if (!zero && !small) return false;
    // At most 16 characters hold at most 15 places but for a negative
    // exponent x: with w digits before the separator and f after, w <= 13 -
    // f (the exponent takes three characters at least), so the value is
    // below 10^(w - |x|) <= 10^(13 - f - |x|), below 10^-3 where f + |x| >
    // 15. From 2^-9 up the length alone tells.
    if (!zero && !(texts[i].size() <= 16 && (exponent >= -9 || HasAtMost15Places(texts[i]))))
      return false;
    anyZero = anyZero || zero;
    const auto magnitude = static_cast<int64_t>(significand >> zeros);
    m[i] = zero ? 0 : signExponent >> 15 != 0 ? -magnitude : magnitude;
    q[i] = exponent - 63 + zeros;
    scale = zero ? scale : std::max(scale, -q[i]);
  }
  if (anyZero)
    for (size_t i = 0; i < 12; ++i)
      if (m[i] == 0 && !IsZeroText(texts[i])) return false;
  // Every end times 2^scale, if each stays below 2^13.
  in.Texts = &texts;
  in.HasSmall = true;  // the decision reads neither Values nor Representable
  for (size_t i = 0; i < 12; ++i) {
    in.Small[i] = 0;
    if (m[i] == 0) continue;
    const int shift = q[i] + scale;
    if (shift > 12) return false;
    const int64_t k = m[i] * (int64_t{1} << shift);
    if (k >= 8192 || k <= -8192) return false;
    in.Small[i] = k;
  }
  if (scale == std::numeric_limits<int>::min()) scale = 0;  // every end zero
  in.SmallScale = scale >= 0 && scale < 64 ? static_cast<Extended>(uint64_t{1} << scale)
                                           : std::ldexp(Extended{1}, scale);
  return true;
}

TDecimal15 Printed(const Extended& v) { return v == 0 ? TDecimal15{} : RoundTo15Digits(v); }

}  // namespace

bool TryExactAnswerFromBinary(const std::array<std::string_view, 12>& texts,
                              const TEndValues& values, TExactAnswer& answer) {
  TFilterInput in;
  return BinaryInput(texts, values, in) &&
         Settle(
             in, [&](size_t k) { return Printed(*values[k]); }, answer);
}

TEndValues EndValuesOf(const TSegment3& S1, const TSegment3& S2) {
  return {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
          &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
}

TEndValues EndValuesOf(const std::array<Extended, 12>& values) {
  TEndValues ends;
  for (size_t i = 0; i < 12; ++i) ends[i] = &values[i];
  return ends;
}

bool TryExactAnswerAsValues(const std::array<std::string_view, 12>& texts, const TEndValues& values,
                            TIntersection& answer) {
  // Kept from line to line: clearing their extended values is a string of
  // slow stores. Every field the decision reads is set here or by it.
  thread_local TFilterInput in;
  thread_local TFiltered found;
  in.WholeOnly = true;
  // The points not named are zero; each set once, with no copy of another.
  if (!BinaryInput(texts, values, in)) {
    if (!CertainlySkew(texts, values)) return false;
    answer.Kind = TIntersectionKind::Empty;
    answer.Case = TIntersectionCase::Skew;
    answer.P = TPoint3{};
    answer.Q = TPoint3{};
    return true;
  }
  found.P = found.Q = -1;
  DecideSmall(in, found);  // exact, in the rounding as it is
  answer.Kind = found.Kind;
  answer.Case = found.Case;
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TPoint3{*values[k], *values[k + 1], *values[k + 2]};
  };
  if (found.Kind == TIntersectionKind::Empty) {
    answer.P = TPoint3{};
  } else if (found.P >= 0) {
    answer.P = end(found.P);
  } else {
    // A whole multiple of a power of two: that value exactly; otherwise NaN.
    for (const TInterval& c : found.Crossing)
      if (!IsPoint(c)) return false;
    answer.P = {found.Crossing[0].Hi, found.Crossing[1].Hi, found.Crossing[2].Hi};
  }
  if (found.Q >= 0)
    answer.Q = end(found.Q);
  else
    answer.Q = TPoint3{};
  return true;
}

TExactAnswer AnswerOfValues(const TIntersection& values) {
  TExactAnswer answer;
  answer.Kind = values.Kind;
  answer.Case = values.Case;
  auto printed = [](const TPoint3& p) {
    return TDecimalPoint{Printed(p.X), Printed(p.Y), Printed(p.Z)};
  };
  if (values.Kind != TIntersectionKind::Empty) answer.P = printed(values.P);
  if (values.Kind == TIntersectionKind::Segment) answer.Q = printed(values.Q);
  return answer;
}

bool TryExactAnswerByIntervals(const std::array<TShortDecimal, 12>& numbers,
                               const std::array<Extended, 12>& values, TExactAnswer& answer) {
  TFilterInput in;
  in.Numbers = &numbers;
  in.Values = values;
  for (size_t i = 0; i < 12; ++i) in.Representable[i] = IsRepresentable(numbers[i]);
  return Settle(
      in, [&](size_t k) { return RoundDecimal(numbers[k]); }, answer);
}

bool TryExactAnswerFromTexts(const std::array<std::string_view, 12>& texts, char separator,
                             const std::array<Extended, 12>& values, TExactAnswer& answer) {
  TFilterInput in;
  in.Texts = &texts;
  in.Values = values;
  std::array<TTextShape, 12> shapes;
  bool plain = true;
  size_t places = 0;
  for (size_t i = 0; i < 12; ++i) {
    if (!ClassifyText(texts[i], separator, shapes[i])) return false;
    in.Representable[i] = shapes[i].Exact;
    plain = plain && shapes[i].Plain;
    places = std::max(places, shapes[i].Fraction);
  }
  if (plain) {
    // Every text times 10^places, if each stays below 2^13.
    constexpr uint64_t kSmall = 1U << 13;
    in.HasSmall = true;
    for (size_t i = 0; i < 12 && in.HasSmall; ++i) {
      const uint64_t digits = shapes[i].Digits;
      const size_t shift = places - shapes[i].Fraction;
      const uint64_t m = digits < kSmall && shift < 4 ? digits * kPowersOf10[shift] : kSmall;
      in.HasSmall = digits == 0 || m < kSmall;
      in.Small[i] = shapes[i].Negative ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    }
    in.SmallScale = kExtendedPowersOf10[places];
  }
  return Settle(
      in,
      [&](size_t k) {
        TShortDecimal d;
        ReadShortDecimal(texts[k], separator, d);
        return RoundDecimal(d);
      },
      answer);
}

namespace {

// v as a rational, exactly: its 64-bit significand times a power of two.
mpq_class RationalOf(const Extended& v) {
  const uint64_t significand = SignificandBits(v);
  const unsigned signExponent = SignExponentBits(v);
  mpq_class q;
  if (significand == 0) return q;
  q = mpz_class(static_cast<unsigned long>(significand));
  // Denormals have the exponent of the smallest normals.
  const unsigned field = std::max(signExponent & 0x7FFFU, 1U);
  const long shift = static_cast<long>(field) - 16383 - 63;
  if (shift >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
  if (signExponent >> 15 != 0) q = -q;
  return q;
}

TExactPoint RationalsOf(const TPoint3& p) {
  return {RationalOf(p.X), RationalOf(p.Y), RationalOf(p.Z)};
}

}  // namespace

TExactIntersection ExactRecordOfValues(const TIntersection& values) {
  TExactIntersection record;
  record.Kind = values.Kind;
  record.Case = values.Case;
  if (values.Kind != TIntersectionKind::Empty) record.P = RationalsOf(values.P);
  if (values.Kind == TIntersectionKind::Segment) record.Q = RationalsOf(values.Q);
  return record;
}
