#include "intersect3d/exact.h"

#include "exact/exact_digits.h"
#include "exact/exact_intersection.h"
#include "intersect3d/intersection.h"
#include "intersect3d/number_text.h"
#include "library/float_environment.h"
#include "numbers/float_text.h"

namespace {

intersect3d::TExactPoint PublicOf(const TExactPoint& p, char separator) {
  return {{ExactToStr(p.X, separator), p.X.get_str()},
          {ExactToStr(p.Y, separator), p.Y.get_str()},
          {ExactToStr(p.Z, separator), p.Z.get_str()}};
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

TExactOpinion ExactOpinion(const std::array<std::string_view, 12>& texts, char separator) {
  TExactOpinion opinion;
  TSegment3 S1;
  TSegment3 S2;
  ReadSegments(texts, separator, S1, S2);
  opinion.Found = Intersect(S1, S2);
  const TFloatEnvironment environment;
  TExactIntersection exact;
  try {
    exact = ExactIntersectTexts(texts, separator);
  } catch (const EExactLimit& e) {
    opinion.Reason = e.Why();
    return opinion;
  }
  opinion.Kind = static_cast<TIntersectionKind>(exact.Kind);
  opinion.Case = static_cast<TIntersectionCase>(exact.Case);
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
  opinion.Verdict = agrees ? TExactVerdict::Agrees : TExactVerdict::Differs;
  return opinion;
}

}  // namespace intersect3d
