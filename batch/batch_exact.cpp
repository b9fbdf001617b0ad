#include "batch/batch_exact.h"

#include "command/find_command.h"
#include "exact/exact_digits.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_text.h"

namespace {

bool SameDigits(const TDecimal15& a, const TDecimal15& b) {
  if (a.Negative != b.Negative || a.Count != b.Count || a.Exponent != b.Exponent) return false;
  for (int i = 0; i < a.Count; ++i)
    if (a.Digits[i] != b.Digits[i]) return false;
  return true;
}

// As FloatToStr and ExactToStr print them: "0" for a zero of either sign,
// otherwise the 15-digit rounding.
bool PrintAlike(const Extended& value, const mpq_class& exact) {
  if (value == 0 || sgn(exact) == 0) return value == 0 && sgn(exact) == 0;
  return SameDigits(RoundTo15Digits(value), RoundExactTo15Digits(exact));
}

bool PrintAlike(const TPoint3& p, const TExactPoint& q) {
  return PrintAlike(p.X, q.X) && PrintAlike(p.Y, q.Y) && PrintAlike(p.Z, q.Z);
}

std::string LimitReason(const EExactLimit& e) {
  const std::string limit = ", предел " + std::to_string(kExactPlaces) + ".";
  if (e.Reason() == EExactLimit::TReason::Digits)
    return "значащих цифр в координате " + FieldName(e.Field()) + ": " +
           std::to_string(e.Amount()) + limit;
  return "числа строки занимают десятичных разрядов: " + std::to_string(e.Amount()) + limit;
}

}  // namespace

bool AgreesAsPrinted(const TIntersection& found, const TExactIntersection& exact) {
  if (found.Kind != exact.Kind) return false;
  switch (found.Kind) {
    case TIntersectionKind::Empty: return true;
    case TIntersectionKind::Point: return PrintAlike(found.P, exact.P);
    case TIntersectionKind::Segment:
      return PrintAlike(found.P, exact.P) && PrintAlike(found.Q, exact.Q);
  }
  return false;
}

TExactOpinion ExactOpinion(const TBatchFields& fields, const TIntersection& found) {
  TExactOpinion opinion;
  try {
    opinion.Exact = ExactIntersectTexts(fields.Texts, DecimalSeparator());
    opinion.Verdict =
        AgreesAsPrinted(found, opinion.Exact) ? TExactVerdict::Agrees : TExactVerdict::Differs;
  } catch (const EExactLimit& e) {
    opinion.Verdict = TExactVerdict::NotChecked;
    opinion.Reason = LimitReason(e);
  }
  return opinion;
}
