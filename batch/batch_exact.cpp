/*
 * Sets an already computed intersection, and if asked a distance, against an exact reckoning from
 * the same texts, and records whether the two would print alike. FormExactOpinion takes the first
 * way that settles the line: plain values, then fixed-width integers, then rationals. Whichever is
 * taken, the result is compared by kind and points, and the distance afterwards can only turn
 * agreement into difference. A limit exceeded on the way leaves a reason instead of a verdict on
 * agreement.
 */
#include "batch/batch_exact.h"

#include <string>

#include "command/find_command.h"
#include "exact/exact_digits.h"
#include "exact/exact_filter_binary.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_text.h"

namespace {

// Counts are compared first, so zero against non-zero differs at once and the loop stays within
// both numbers' digits. For two zeros the sign and exponent are not looked at.
bool SameDigits(const TDecimal15& a, const TDecimal15& b) {
  if (a.Count != b.Count) return false;
  if (a.Count == 0) return true;  // both zero
  if (a.Negative != b.Negative || a.Exponent != b.Exponent) return false;
  for (int i = 0; i < a.Count; ++i)
    if (a.Digits[i] != b.Digits[i]) return false;
  return true;
}

// As FloatToStr prints it: zero (of either sign) as Count 0, otherwise the
// 15-digit rounding.
TDecimal15 Printed(const Extended& value) {
  return value == 0 ? TDecimal15{} : RoundTo15Digits(value);
}

bool PrintAlike(const TPoint3& p, const TDecimalPoint& q) {
  return SameDigits(Printed(p.X), q.X) && SameDigits(Printed(p.Y), q.Y) &&
         SameDigits(Printed(p.Z), q.Z);
}

// Zero gives the same empty record as Printed gives, so an exact 0 matches a floating zero of
// either sign.
TDecimal15 Rounded(const mpq_class& q) {
  return sgn(q) == 0 ? TDecimal15{} : RoundExactTo15Digits(q);
}

TDecimalPoint Rounded(const TExactPoint& p) { return {Rounded(p.X), Rounded(p.Y), Rounded(p.Z)}; }

// Works from the square because the root of a rational need not be rational: for a square of 2
// there is no exact distance to round.
TDecimal15 RoundedRoot(const mpq_class& square) {
  return sgn(square) == 0 ? TDecimal15{} : ExactRootTo15Digits(square);
}

// Compares values, not bits: minus zero equals zero, and a NaN coordinate equals nothing.
bool SamePoint(const TPoint3& a, const TPoint3& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// The same kind (the two empty answers count as one) and the same points.
bool SameValues(const TIntersection& found, const TIntersection& exact) {
  if (found.Kind != exact.Kind) return false;
  switch (found.Kind) {
    case TIntersectionKind::Empty: return true;
    case TIntersectionKind::Point: return SamePoint(found.P, exact.P);
    case TIntersectionKind::Segment:
      return SamePoint(found.P, exact.P) && SamePoint(found.Q, exact.Q);
  }
  return false;
}

}  // namespace

// Ends are compared in order, P with P and Q with Q, so the same segment with its ends exchanged
// counts as different.
bool AgreesAsPrinted(const TIntersection& found, const TExactAnswer& exact) {
  if (found.Kind != exact.Kind) return false;
  switch (found.Kind) {
    case TIntersectionKind::Empty: return true;
    case TIntersectionKind::Point: return PrintAlike(found.P, exact.P);
    case TIntersectionKind::Segment:
      return PrintAlike(found.P, exact.P) && PrintAlike(found.Q, exact.Q);
  }
  return false;
}

// An equally short distance between another pair of points still differs, since both closest
// points must print alike too.
bool DistanceAgreesAsPrinted(const TSegmentDistance& found, const TExactDistance& exact) {
  return SameDigits(Printed(found.Distance), RoundedRoot(exact.Square)) &&
         PrintAlike(found.P, Rounded(exact.P)) && PrintAlike(found.Q, Rounded(exact.Q));
}

TExactOpinion ExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           const TIntersection& found, bool rationals,
                           const TDistanceAnswer* distance, char separator) {
  TExactOpinion opinion;
  FormExactOpinion(fields, S1, S2, found, rationals, distance, separator, opinion);
  return opinion;
}

// On success only the members this line needs are written, so a reused opinion could keep Exact,
// Fractions or Distance from an earlier line.
void FormExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                      const TIntersection& found, bool rationals, const TDistanceAnswer* distance,
                      char separator, TExactOpinion& opinion) {
  try {
    bool agrees;
    // Kept from line to line: clearing its extended values is slow stores.
    thread_local TIntersection values;
    // Without rationals the one call runs every try the answer needs.
    const TExactTry settled =
        ExactAnswerOrValues(fields.Texts, separator, S1, S2, rationals, values, opinion.Answer);
    // Without rationals a Values result is always enough. With them, an Empty answer whose case is
    // Crossing is turned away, and its record comes from the integers or the rationals below.
    const bool asValues =
        settled == TExactTry::Values && !(rationals && values.Kind == TIntersectionKind::Empty &&
                                          values.Case == TIntersectionCase::Crossing);
    if (asValues) {
      // Equal values print alike: no digits unless they differ, and then
      // values apart may still print alike.
      agrees = SameValues(found, values);
      if (agrees) {
        opinion.Answer.Kind = values.Kind;
        opinion.Answer.Case = values.Case;
      } else {
        // Formed even when the kinds differ, because Answer must then hold the exact points to
        // show.
        opinion.Answer = AnswerOfValues(values);
        agrees = AgreesAsPrinted(found, opinion.Answer);
      }
      if (rationals) opinion.Exact.emplace(ExactRecordOfValues(values));
    } else if (rationals &&
               TryExactRecordByDecimalIntegers(fields.Texts, separator, opinion.Fractions.emplace(),
                                               opinion.Answer)) {
      agrees = AgreesAsPrinted(found, opinion.Answer);
    } else if (rationals) {
      // The failed attempt was handed a freshly emplaced Fractions, which would otherwise remain
      // beside Exact as a second record.
      opinion.Fractions.reset();
      // The answer rounded from the rationals: what the faster way must give.
      const TExactIntersection& exact =
          opinion.Exact.emplace(ExactIntersectTexts(fields.Texts, separator));
      opinion.Answer.Kind = exact.Kind;
      opinion.Answer.Case = exact.Case;
      // Only the points this kind has are rounded; AgreesAsPrinted reads no others.
      if (exact.Kind != TIntersectionKind::Empty) opinion.Answer.P = Rounded(exact.P);
      if (exact.Kind == TIntersectionKind::Segment) opinion.Answer.Q = Rounded(exact.Q);
      agrees = AgreesAsPrinted(found, opinion.Answer);
    } else {
      agrees = AgreesAsPrinted(found, opinion.Answer);
    }
    if (distance != nullptr) {
      const TExactDistance& exact =
          opinion.Distance.emplace(ExactSegmentDistanceTexts(fields.Texts, separator));
      // The fault is tested before the value, so a faulted distance is never compared. The exact
      // distance is kept in either case.
      agrees = agrees && distance->Fault == TFault::None &&
               DistanceAgreesAsPrinted(distance->Value, exact);
    }
    opinion.Verdict = agrees ? TExactVerdict::Agrees : TExactVerdict::Differs;
  } catch (const EExactLimit& e) {
    // The limit may be met late, for example by the distance after Exact was filled, so every
    // optional record is dropped.
    opinion.Verdict = TExactVerdict::NotChecked;
    opinion.Exact.reset();
    opinion.Fractions.reset();
    opinion.Distance.reset();
    opinion.Reason = ExactLimitReason(e.Reason() == EExactLimit::TReason::Digits, e.Field(),
                                      e.Amount(), EExactLimit::Limit());
    // Fields are counted from 0 in the exception and from 1 here: 11 becomes 12, and -1 becomes
    // the 0 that names no single field.
    opinion.ReasonField = e.Field() + 1;
  }
}
