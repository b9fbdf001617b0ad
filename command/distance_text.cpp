/*
 * Words the distance and its two closest points as one phrase; DistanceText formats the numbers
 * and passes an empty distance to DistancePhrase to select the unresolved wording.
 */
#include "command/distance_text.h"

#include "command/result_text.h"
#include "numbers/number_text.h"

std::string DistancePhrase(const std::string& distance, const std::string& p,
                           const std::string& q) {
  std::string text;
  if (distance.empty()) {
    text = kDistanceUnresolved;
    text += kDistanceBetween;
  } else {
    text = kDistanceStart;
    text += distance;
    text += kDistanceBetween;
  }
  text += p;
  text += kDistanceJoin;
  text += q;
  return text;
}

std::string DistanceText(const TSegmentDistance& distance, const TIntersection& answer) {
  // Zero alone does not decide: beside an answer other than Empty it is printed as an ordinary
  // distance.
  const bool unresolved = answer.Kind == TIntersectionKind::Empty && distance.Distance == 0;
  return DistancePhrase(unresolved ? std::string() : FloatToStr(distance.Distance),
                        PointToText(distance.P), PointToText(distance.Q));
}
