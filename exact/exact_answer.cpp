/*
 * Finds where two segments meet by trying quicker methods in turn before falling back to rational
 * arithmetic. ExactAnswer works out the end values once for its first two tries, then hands over
 * to ExactAnswerAfterFirstTries, which reads the texts as decimals, checks how many places they
 * span and tries integers, then enclosures. A try that returns false passes the line on to the
 * next. ExactAnswerByRationals comes last and also stands alone, since it needs only the texts.
 */
#include "exact/exact_answer.h"

#include <algorithm>

#include "exact/exact_decimal.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_digits.h"
#include "exact/exact_filter.h"
#include "exact/exact_filter_binary.h"
#include "exact/exact_filter_bound.h"
#include "exact/exact_intersection.h"
#include "numbers/number_text.h"
#include "numbers/point_text.h"

namespace {

// Zero becomes the default TDecimal15, whose Count of 0 is what CoordinateText tests for.
TDecimal15 Rounded(const mpq_class& q) {
  return sgn(q) == 0 ? TDecimal15{} : RoundExactTo15Digits(q);
}

TDecimalPoint Rounded(const TExactPoint& p) { return {Rounded(p.X), Rounded(p.Y), Rounded(p.Z)}; }

std::string CoordinateText(const TDecimal15& d, char separator) {
  return d.Count == 0 ? std::string("0") : Decimal15ToStr(d, separator);
}

}  // namespace

TExactAnswer ExactAnswerAfterFirstTries(const std::array<std::string_view, 12>& texts,
                                        char separator, const TSegment3& S1, const TSegment3& S2) {
  TExactAnswer answer;
  const std::array<Extended, 12> values = {S1.A.X, S1.A.Y, S1.A.Z, S1.B.X, S1.B.Y, S1.B.Z,
                                           S2.A.X, S2.A.Y, S2.A.Z, S2.B.X, S2.B.Y, S2.B.Z};

  // ExactIntersectTexts' bound, checked the same way and in the same order.
  // No line the tries below settle is beyond it.
  std::array<TShortDecimal, 12> numbers;
  // Starting at 1 and 0 keeps the units place inside the span: 0.005 alone has Exponent -3 and Top
  // -2, yet counts as 4 places.
  long long top = 1;
  long long bottom = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    TShortDecimal& d = numbers[i];
    ReadShortDecimal(texts[i], separator, d);
    if (d.Count > kExactPlaces)
      throw EExactLimit(EExactLimit::TReason::Digits, static_cast<int>(i), d.Count);
    if (d.IsZero()) continue;
    top = std::max(top, d.Top());
    bottom = std::min(bottom, d.Exponent);
  }
  // Short numbers can still lie far apart: 1e9 beside 1e-9 gives top 10 and bottom -9, a span of
  // 19. This limit concerns the line as a whole, so -1 stands where the index of a text would.
  if (top - bottom > kExactPlaces)
    throw EExactLimit(EExactLimit::TReason::Places, -1, top - bottom);

  // Short decimals are decided in integers whatever their geometry: exact
  // zeros (coplanar, collinear lines) cost the intervals a failed try.
  if (TryExactAnswerByDecimalIntegers(numbers, texts, answer)) return answer;
  if (TryExactAnswerByEnclosures(numbers, texts, separator, values, answer)) return answer;
  return ExactAnswerByRationals(texts, separator);
}

TExactAnswer ExactAnswer(const std::array<std::string_view, 12>& texts, char separator,
                         const TSegment3& S1, const TSegment3& S2) {
  TExactAnswer answer;
  const TEndValues ends = EndValuesOf(S1, S2);
  if (TryExactAnswerFromBinary(texts, ends, answer)) return answer;
  if (TryExactAnswerByErrorBound(texts, ends, answer)) return answer;
  return ExactAnswerAfterFirstTries(texts, separator, S1, S2);
}

TExactAnswer ExactAnswerByRationals(const std::array<std::string_view, 12>& texts, char separator) {
  const TExactIntersection exact = ExactIntersectTexts(texts, separator);
  TExactAnswer answer;
  answer.Kind = exact.Kind;
  answer.Case = exact.Case;
  // P keeps its default for an empty result, and Q for anything but a segment.
  if (exact.Kind != TIntersectionKind::Empty) answer.P = Rounded(exact.P);
  if (exact.Kind == TIntersectionKind::Segment) answer.Q = Rounded(exact.Q);
  return answer;
}

std::string DecimalPointText(const TDecimalPoint& p, char separator) {
  return PointText(p, [separator](const TDecimal15& v) { return CoordinateText(v, separator); });
}
