// The plain records of the public API: points, segments, the intersection's
// answer and the distance's. Nothing here computes: every operation is the
// library's, built with the flags that fix its bits, whatever flags the
// program that includes this is built with.
#pragma once

#include <limits>

namespace intersect3d {

// Every coordinate is an x87 80-bit extended value: the answers are defined
// to the last bit in that format alone.
static_assert(std::numeric_limits<long double>::is_iec559 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "intersect3d needs long double to be the x87 80-bit extended format");

struct TPoint3 {
  long double X = 0;
  long double Y = 0;
  long double Z = 0;
};

// A directed segment from A to B; A == B is a valid, zero-length segment.
struct TSegment3 {
  TPoint3 A;
  TPoint3 B;
};

// What the two segments have in common.
enum class TIntersectionKind { Empty, Point, Segment };

// Which case of the decision settled it, in the order the decision asks:
// both on one line; lines apart in space; lines in one plane that meet;
// distinct parallel lines in one plane.
enum class TIntersectionCase { Collinear, Skew, Crossing, Parallel };

// Kind Point: P is the common point. Kind Segment: P and Q are the two ends,
// in the order the result line names them, and they differ. Case Crossing:
// P is where the two lines meet, also when that lies outside a segment and
// Kind is Empty. Any point not named here is (0, 0, 0). Every point is what
// the kernel computed or an input end, to the last bit.
struct TIntersection {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  TPoint3 P;
  TPoint3 Q;
};

// P = A1 + T*(B1 - A1) on the first segment, Q = A2 + S*(B2 - A2) on the
// second, 0 <= T, S <= 1, Distance = |P - Q|; where the closest pair is not
// unique, the one with the smallest T.
struct TSegmentDistance {
  long double Distance = 0;
  TPoint3 P;
  TPoint3 Q;
  long double T = 0;
  long double S = 0;
};

}  // namespace intersect3d
