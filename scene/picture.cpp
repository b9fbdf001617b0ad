#include "scene/picture.h"

#include <cmath>

#include "command/result_text.h"
#include "numbers/faults.h"
#include "scene/fit.h"

namespace {

long double Half(long double v) { return std::ldexp(v, -1); }

// The coordinate along which s runs the farthest, compared in halves.
int LongestAxis(const TSegment3& s) {
  // Halving first keeps the difference of two huge coordinates of opposite sign finite.
  const long double d[3] = {std::fabs(Half(s.B.X) - Half(s.A.X)),
                            std::fabs(Half(s.B.Y) - Half(s.A.Y)),
                            std::fabs(Half(s.B.Z) - Half(s.A.Z))};
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (d[i] > d[k]) k = i;
  return k;
}

void AddSegment(TPicture& picture, const TSegment3& s, TInk ink, const char* a, const char* b) {
  picture.Strokes.push_back({s.A, s.B, ink, TStrokeStyle::Solid});
  picture.Marks.push_back({s.A, ink, TMarkStyle::End, a, s.B});
  picture.Marks.push_back({s.B, ink, TMarkStyle::End, b, s.A});
  picture.Extent.push_back(s.A);
  picture.Extent.push_back(s.B);
}

void AddMissingPart(TPicture& picture, const TSegment3& s, const TPoint3& meeting, TInk ink) {
  TPoint3 end;
  if (BeyondEnds(s, meeting, end))
    picture.Strokes.push_back({end, meeting, ink, TStrokeStyle::Dashed});
}

// The closest points lie on the segments, inside the fit already. The
// answer was found, so a fault here takes only the gap away.
void AddGap(TPicture& picture, const TSegment3& S1, const TSegment3& S2) {
  try {
    picture.Gap = SegmentDistance(S1, S2);
  } catch (const EMathError&) {
    // The fault came before the assignment, so Gap stays empty and no stroke is added for it.
    return;
  }
  if (picture.Gap->Distance > 0)
    picture.Strokes.push_back({picture.Gap->P, picture.Gap->Q, TInk::Gap, TStrokeStyle::Dashed});
}

}  // namespace

bool BeyondEnds(const TSegment3& s, const TPoint3& p, TPoint3& nearerEnd) {
  const int k = LongestAxis(s);
  const long double a = Half(Coordinate(s.A, k)), b = Half(Coordinate(s.B, k)),
                    x = Half(Coordinate(p, k));
  // The ends coincide along the longest axis, so there is no direction to be beyond; nearerEnd is
  // left untouched.
  if (a == b) return false;
  const bool rising = b > a;
  // For s from X = 2 to X = 0 and p at X = 3, the halves are 1, 0 and 1.5: falling, and x > a, so
  // A is the nearer end.
  if (rising ? x < a : x > a) {
    nearerEnd = s.A;
    return true;
  }
  if (rising ? x > b : x < b) {
    nearerEnd = s.B;
    return true;
  }
  return false;
}

TPicture PictureOf(const TSegment3& S1, const TSegment3& S2, const TIntersection& found) {
  TPicture picture{found, {}, {}, {}, {}};
  const bool meetsOutside =
      found.Case == TIntersectionCase::Crossing && found.Kind == TIntersectionKind::Empty;
  if (meetsOutside) {
    // Dashes first, so that the segments' own strokes lie over them.
    AddMissingPart(picture, S1, found.P, TInk::First);
    AddMissingPart(picture, S2, found.P, TInk::Second);
  }
  AddSegment(picture, S1, TInk::First, "A₁", "B₁");
  AddSegment(picture, S2, TInk::Second, "A₂", "B₂");
  switch (found.Kind) {
    case TIntersectionKind::Point:
      picture.Marks.push_back(
          {found.P, TInk::Common, TMarkStyle::CommonPoint, PointToText(found.P), found.P});
      break;
    case TIntersectionKind::Segment:
      picture.Strokes.push_back({found.P, found.Q, TInk::Common, TStrokeStyle::Thick});
      picture.Marks.push_back(
          {found.P, TInk::Common, TMarkStyle::CommonEnd, PointToText(found.P), found.Q});
      picture.Marks.push_back(
          {found.Q, TInk::Common, TMarkStyle::CommonEnd, PointToText(found.Q), found.P});
      break;
    case TIntersectionKind::Empty:
      if (meetsOutside) {
        picture.Marks.push_back({found.P, TInk::Common, TMarkStyle::MeetingPoint, "", found.P});
        picture.Extent.push_back(found.P);
      }
      break;
  }
  // Whatever the answer: where it says the segments meet and they are
  // apart all the same, the connector shows how far.
  AddGap(picture, S1, S2);
  return picture;
}
