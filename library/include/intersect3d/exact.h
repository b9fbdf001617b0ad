// The exact second opinion: the same question decided in exact rationals
// from the twelve decimal texts as written, as the batch tool's --exact.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "intersect3d/export.h"
#include "intersect3d/faults.h"
#include "intersect3d/records.h"

namespace intersect3d {

enum class TExactVerdict {
  Agrees,    // the 80-bit answer prints as the exact one
  Differs,   // it does not: another kind, or a point apart in 15 digits
  Unchecked  // the texts are beyond the exact decision's bound (Reason)
};

// An exact coordinate: its 15-digit text in FloatToStr's layout, and the
// rational itself, "n" or "n/d" in lowest terms.
struct TExactNumber {
  std::string Decimal;
  std::string Fraction;
};

struct TExactPoint {
  TExactNumber X;
  TExactNumber Y;
  TExactNumber Z;
};

// The exact closest pair, as --distance's exact fields: the distance
// correctly rounded to 15 digits (seldom rational, so a text alone), its
// square, the closest points and their parameters, by the kernel's rule
// (the smallest T where the pair is not unique).
struct TExactDistance {
  std::string Distance;
  std::string Square;  // "n" or "n/d"
  TExactPoint P;
  TExactPoint Q;
  TExactNumber T;
  TExactNumber S;
};

struct TExactOpinion {
  // The 80-bit answer for the same texts, Intersect's.
  TIntersection Found;
  TExactVerdict Verdict = TExactVerdict::Unchecked;
  // For Unchecked: why, the batch tool's sentence that names the bound.
  std::string Reason;
  // The exact answer, named as in TIntersection (P also where the lines
  // meet outside the segments); unnamed points are empty. Unset for
  // Unchecked.
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  TExactPoint P;
  TExactPoint Q;
  // Asked with distance: SegmentDistance's record, as the batch tool's
  // --distance gives it whatever the answer (or the
  // fault that stopped it, and a record of zeros), and the exact distance,
  // unset for Unchecked. The verdict then also asks that the distance and
  // both closest points print alike.
  TSegmentDistance FoundDistance;
  TFault DistanceFault = TFault::None;
  TExactDistance Distance;
};

// Reads the texts as ReadSegments does (EConvertError for one that is not
// a number), answers them with Intersect (EMathError for a fault), and
// decides the same question over the texts' exact values; with distance,
// the distance too, as the batch tool's --exact --distance.
INTERSECT3D_API TExactOpinion ExactOpinion(const std::array<std::string_view, 12>& texts,
                                           char separator, bool distance = false);

}  // namespace intersect3d
