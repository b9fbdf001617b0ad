// The distance of two segments whose ends are exact rationals: the true
// closest pair of the numbers as typed, beside the kernel's 80-bit one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "exact/exact_intersection.h"
#include "numbers/decimal_digits.h"

// The kernel's record (kernel/segment_distance.h) in exact numbers, but for
// the distance itself, which is seldom rational: Square is its square.
// P = A1 + T*(B1 - A1), Q = A2 + S*(B2 - A2), 0 <= T, S <= 1, the closest
// pair, and where that is not unique (a zero-length segment, parallel
// segments whose projections overlap), the one with the smallest T, as in
// the kernel. When the segments meet, Square is 0 and P = Q is the point
// ExactIntersect names, or the first end of the common segment.
struct TExactDistance {
  mpq_class Square;
  TExactPoint P;
  TExactPoint Q;
  mpq_class T;
  mpq_class S;
};

// No bound: the work grows with the sizes of the rationals given.
TExactDistance ExactSegmentDistance(const TExactSegment& S1, const TExactSegment& S2);

// The twelve texts as ExactIntersectTexts reads them, with its bound
// (EConvertError, EExactLimit).
TExactDistance ExactSegmentDistanceTexts(const std::array<std::string_view, 12>& texts,
                                         char separator);

// sqrt(square), square > 0, correctly rounded to 15 significant digits,
// ties to even, from integer square roots alone.
TDecimal15 ExactRootTo15Digits(const mpq_class& square);

// FloatToStr's text for sqrt(square): "0" for zero.
std::string ExactRootToStr(const mpq_class& square, char separator);
