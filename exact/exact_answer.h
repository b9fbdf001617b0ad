// The exact second opinion as it prints: the intersection of the segments
// whose ends are the exact values of twelve number texts, each printed
// coordinate rounded to 15 significant digits as FloatToStr rounds. Decided
// in interval arithmetic where that settles it, otherwise in rationals.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "exact/exact_intersection.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "numbers/decimal_digits.h"

// A coordinate's 15-digit rounding; Count 0 is zero, which prints as "0".
struct TDecimalPoint {
  TDecimal15 X;
  TDecimal15 Y;
  TDecimal15 Z;
};

// ExactIntersectTexts' record with its points rounded; a point the result
// line does not print (where two lines meet outside a segment) is zero.
using TExactAnswer = TIntersectionOf<TDecimalPoint>;

// texts as ExactIntersectTexts takes them, and S1, S2 the segments
// StrToFloat read from them with the same separator: the tries of
// exact_filter.h, exact_filter_bound.h and exact_decimal_integers.h in turn,
// then the rationals. Raises EExactLimit
// where ExactIntersectTexts does (every text must be a number StrToFloat
// read). The answer is ExactAnswerByRationals', always.
TExactAnswer ExactAnswer(const std::array<std::string_view, 12>& texts, char separator,
                         const TSegment3& S1, const TSegment3& S2);

// ExactAnswer's tries after TryExactAnswerFromBinary and
// TryExactAnswerByErrorBound, for a caller that has run those.
TExactAnswer ExactAnswerAfterFirstTries(const std::array<std::string_view, 12>& texts,
                                        char separator, const TSegment3& S1, const TSegment3& S2);

// The same from ExactIntersectTexts alone, rounded: what ExactAnswer must give.
TExactAnswer ExactAnswerByRationals(const std::array<std::string_view, 12>& texts, char separator);

// "(x;y;z)" with each coordinate in FloatToStr's layout.
std::string DecimalPointText(const TDecimalPoint& p, char separator);
