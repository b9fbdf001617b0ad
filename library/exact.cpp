/*
 * Checks the rounded answer for a pair of segments against one worked out in exact rationals from
 * the same twelve texts. The rounded side runs first, on segments read from the texts; the exact
 * side starts again from the texts themselves. The two are then compared as printed decimals, not
 * as bits, so a rounding error too small to change the printed digits still counts as agreement.
 */
#include "intersect3d/exact.h"

#include "command/find_command.h"
#include "exact/exact_digits.h"
#include "exact/exact_distance.h"
#include "exact/exact_intersection.h"
#include "intersect3d/distance.h"
#include "intersect3d/intersection.h"
#include "intersect3d/number_text.h"
#include "library/float_environment.h"
#include "numbers/float_text.h"

namespace {

intersect3d::TExactNumber PublicOf(const mpq_class& q, char separator) {
  return {ExactToStr(q, separator), q.get_str()};
}

intersect3d::TExactPoint PublicOf(const TExactPoint& p, char separator) {
  return {PublicOf(p.X, separator), PublicOf(p.Y, separator), PublicOf(p.Z, separator)};
}

intersect3d::TExactDistance PublicOf(const ::TExactDistance& d, char separator) {
  // The root of a rational is often irrational, so the fraction given is the square's: for a
  // square of 2 the second text is "2", beside the decimal of its root.
  return {ExactRootToStr(d.Square, separator),
          d.Square.get_str(),
          PublicOf(d.P, separator),
          PublicOf(d.Q, separator),
          PublicOf(d.T, separator),
          PublicOf(d.S, separator)};
}

// As the result line prints them: the 15-digit texts are the same.
bool PrintAlike(const intersect3d::TPoint3& found, const intersect3d::TExactPoint& exact,
                char separator) {
  return ::FloatToStr(found.X, separator) == exact.X.Decimal &&
         ::FloatToStr(found.Y, separator) == exact.Y.Decimal &&
         ::FloatToStr(found.Z, separator) == exact.Z.Decimal;
}

}  // namespace

namespace intersect3d {

TExactOpinion ExactOpinion(const std::array<std::string_view, 12>& texts, char separator,
                           bool distance) {
  TExactOpinion opinion;
  TSegment3 S1;
  TSegment3 S2;
  ReadSegments(texts, separator, S1, S2);
  opinion.Found = Intersect(S1, S2);
  if (distance) opinion.FoundDistance = TrySegmentDistance(S1, S2, opinion.DistanceFault);
  const TFloatEnvironment environment;
  TExactIntersection exact;
  ::TExactDistance exactDistance;
  try {
    exact = ExactIntersectTexts(texts, separator);
    if (distance) exactDistance = ExactSegmentDistanceTexts(texts, separator);
  } catch (const EExactLimit& e) {
    // Past the limit there is nothing to compare with: the rounded results stored above go back
    // with the reason, and Verdict keeps its initial value.
    opinion.Reason = ExactLimitReason(e.Reason() == EExactLimit::TReason::Digits, e.Field(),
                                      e.Amount(), EExactLimit::Limit());
    return opinion;
  }
  // Cast by number: the public and internal enumerations must give each name the same value.
  opinion.Kind = static_cast<TIntersectionKind>(exact.Kind);
  opinion.Case = static_cast<TIntersectionCase>(exact.Case);
  // An Empty answer whose case is Crossing still reports a P, which takes no part in the
  // comparison below.
  const bool named =
      exact.Kind != ::TIntersectionKind::Empty || exact.Case == ::TIntersectionCase::Crossing;
  if (named) opinion.P = PublicOf(exact.P, separator);
  if (exact.Kind == ::TIntersectionKind::Segment) opinion.Q = PublicOf(exact.Q, separator);
  // The two empty answers, whatever their case, count as one.
  bool agrees = opinion.Found.Kind == opinion.Kind;
  if (agrees && opinion.Kind != TIntersectionKind::Empty)
    agrees = PrintAlike(opinion.Found.P, opinion.P, separator);
  if (agrees && opinion.Kind == TIntersectionKind::Segment)
    agrees = PrintAlike(opinion.Found.Q, opinion.Q, separator);
  // The exact distance is stored even when the intersections already differ. A fault on the
  // rounded side counts as a difference.
  if (distance) {
    opinion.Distance = PublicOf(exactDistance, separator);
    agrees = agrees && opinion.DistanceFault == TFault::None &&
             ::FloatToStr(opinion.FoundDistance.Distance, separator) == opinion.Distance.Distance &&
             PrintAlike(opinion.FoundDistance.P, opinion.Distance.P, separator) &&
             PrintAlike(opinion.FoundDistance.Q, opinion.Distance.Q, separator);
  }
  opinion.Verdict = agrees ? TExactVerdict::Agrees : TExactVerdict::Differs;
  return opinion;
}

}  // namespace intersect3d
