// The exact filter's first try, on values that are small binary fractions
// (exact_filter_binary.h): decided in 64-bit integers, its answer as values
// or as digits. Built with -frounding-math: a crossing point that is no
// end is enclosed in upward rounding.
#include "exact/exact_filter_binary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "exact/exact_filter_input.h"
#include "exact/exact_filter_small.h"
#include "exact/exact_interval.h"
#include "exact/exact_text_shape.h"

namespace {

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

// The 64-bit decision as the interval operations of its crossing need it:
// opaque to the caller that sets the rounding around it.
INTERSECT3D_OPAQUE void DecideSmallUpward(const TFilterInput& in, TFiltered& out) {
  DecideSmall(in, out);
}

}  // namespace

bool TryExactAnswerFromBinary(const std::array<std::string_view, 12>& texts,
                              const TEndValues& values, TExactAnswer& answer) {
  TFilterInput in;
  if (!BinaryInput(texts, values, in)) return false;
  TFiltered found;
  const uint16_t saved = SetRoundingUpward();
  DecideSmallUpward(in, found);
  RestoreRounding(saved);
  return AnswerOfFound(
      found, [&](size_t k) { return Printed(*values[k]); }, answer);
}

namespace {

enum class TValuesTry { Settled, NotSkew, NotExact };

// TryExactAnswerAsValues, saying why it did not settle the line: the lines
// not small binary values and not certainly skew, or a crossing point that
// is no extended value.
TValuesTry TryAsValues(const std::array<std::string_view, 12>& texts, const TEndValues& values,
                       TIntersection& answer) {
  // Kept from line to line: clearing their extended values is a string of
  // slow stores. Every field the decision reads is set here or by it.
  thread_local TFilterInput in;
  thread_local TFiltered found;
  in.WholeOnly = true;
  // The points not named are zero; each set once, with no copy of another.
  if (!BinaryInput(texts, values, in)) {
    if (!CertainlySkew(texts, values)) return TValuesTry::NotSkew;
    answer.Kind = TIntersectionKind::Empty;
    answer.Case = TIntersectionCase::Skew;
    answer.P = TPoint3{};
    answer.Q = TPoint3{};
    return TValuesTry::Settled;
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
      if (!IsPoint(c)) return TValuesTry::NotExact;
    answer.P = {found.Crossing[0].Hi, found.Crossing[1].Hi, found.Crossing[2].Hi};
  }
  if (found.Q >= 0)
    answer.Q = end(found.Q);
  else
    answer.Q = TPoint3{};
  return TValuesTry::Settled;
}

}  // namespace

bool TryExactAnswerAsValues(const std::array<std::string_view, 12>& texts, const TEndValues& values,
                            TIntersection& answer) {
  return TryAsValues(texts, values, answer) == TValuesTry::Settled;
}

TExactTry ExactAnswerOrValues(const std::array<std::string_view, 12>& texts, char separator,
                              const TSegment3& S1, const TSegment3& S2, bool valuesOnly,
                              TIntersection& values, TExactAnswer& answer) {
  const TEndValues ends = EndValuesOf(S1, S2);
  switch (TryAsValues(texts, ends, values)) {
    case TValuesTry::Settled: return TExactTry::Values;
    case TValuesTry::NotSkew:
      // Neither of the next two tries could settle it: the same readings say
      // no again.
      if (valuesOnly) return TExactTry::Open;
      answer = ExactAnswerAfterFirstTries(texts, separator, S1, S2);
      return TExactTry::Answer;
    case TValuesTry::NotExact: break;
  }
  if (valuesOnly) return TExactTry::Open;
  if (!TryExactAnswerFromBinary(texts, ends, answer) &&
      !TryExactAnswerByErrorBound(texts, ends, answer))
    answer = ExactAnswerAfterFirstTries(texts, separator, S1, S2);
  return TExactTry::Answer;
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
