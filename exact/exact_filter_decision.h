// What the exact filter's two decisions share: the inputs they read and the
// answer they give, in ends and enclosures. Internal to the exact layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_intersection.h"
#include "exact/exact_interval.h"

using TVecI = std::array<TInterval, 3>;

// The decision's inputs. Without Numbers, only the texts tell values
// apart: the same text is the same value, and no scaled integers are made.
struct TFilterInput {
  const std::array<TShortDecimal, 12>* Numbers = nullptr;
  const std::array<std::string_view, 12>* Texts = nullptr;
  std::array<Extended, 12> Values;
  std::array<bool, 12> Representable;
  // A power of two every end is multiplied by, and the meeting point
  // divided by again: the decision is the same for the scaled segments.
  Extended Scale = 1;
  Extended Unscale = 1;
  // Every end times SmallScale (a power of ten or of two), when each is an
  // integer below 2^13: then every product the decision forms fits 64 bits,
  // and it is decided in integers alone.
  std::array<int64_t, 12> Small;
  bool HasSmall = false;
  Extended SmallScale = 1;
  // A meeting point's coordinate only where it is an integer over the
  // scale, the others not enclosed but NaN: for a power of two as the scale,
  // the decision is then exact and needs no upward rounding.
  bool WholeOnly = false;
};

// What the decision found: the kind and case, the points as input ends
// (indices 0..3) or, for a crossing point that is none, as enclosures.
struct TFiltered {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  int P = -1;
  int Q = -1;
  TVecI Crossing;
};

// A collinear pair's answer from the sign of to - from, the indices of the
// overlap's ends: empty, the point at from, or the segment from from to to.
inline void SetCollinearOverlap(int order, std::size_t from, std::size_t to, TFiltered& out) {
  out.Case = TIntersectionCase::Collinear;
  if (order < 0) {
    out.Kind = TIntersectionKind::Empty;
  } else if (order == 0) {
    out.Kind = TIntersectionKind::Point;
    out.P = static_cast<int>(from);
  } else {
    out.Kind = TIntersectionKind::Segment;
    out.P = static_cast<int>(from);
    out.Q = static_cast<int>(to);
  }
}

// Decides in upward rounding, between SetRoundingUpward and RestoreRounding;
// false when the enclosures cannot settle it.
bool DecideUpward(const TFilterInput& in, TFiltered& out);

// The decision on in.Small, which must be there; called from DecideUpward,
// or, with WholeOnly, in any rounding.
void DecideSmall(const TFilterInput& in, TFiltered& out);

// The 15-digit rounding of a decimal with these first 19 digits, ties to
// even; the digits beyond the 19th are not all zero when there are more.
TDecimal15 RoundDecimal(const TShortDecimal& d);

// Whether the lines are certainly skew by TryExactAnswerByErrorBound's test.
bool CertainlySkew(const std::array<std::string_view, 12>& texts, const TEndValues& values);
