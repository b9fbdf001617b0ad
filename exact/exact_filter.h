// The exact filter's tries that run the decision (exact_decision.h) in
// machine numbers: on small binary values in 64-bit integers, and on the ends
// enclosed in 80-bit bounds, every sign taken from an enclosure clear of zero
// or, for small scaled integers, from exact integer products.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_filter_bound.h"
#include "exact/exact_intersection.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "numbers/extended.h"

// numbers: the twelve texts as read by ReadShortDecimal; values: the same
// texts as StrToFloat read them. True, with answer set, where every sign the
// exact decision needs and every printed coordinate's 15-digit rounding is
// certain; false where the rationals must decide.
bool TryExactAnswerByIntervals(const std::array<TShortDecimal, 12>& numbers,
                               const std::array<Extended, 12>& values, TExactAnswer& answer);

// The same from the texts and values alone, without reading the texts'
// digits: the same text is the same value, a short text without an exponent
// is checked for exactness, any other is an enclosure of its value. For the lines that need no
// exact zero of a product of differences, as random numbers. False also where a text might reach
// the exact path's bound (long texts, exponents beyond 4000).
bool TryExactAnswerFromTexts(const std::array<std::string_view, 12>& texts, char separator,
                             const std::array<Extended, 12>& values, TExactAnswer& answer);

// The first try, from the values alone but for a glance at each text: where
// every text has at most 15 decimal places (HasAtMost15Places) and every
// value is a multiple of a power of two with at most 13 significant bits
// (quarters, small integers), the values are the texts' exact values, and the ends, scaled
// to integers below 2^13 by one power of two, are decided in integers.
bool TryExactAnswerFromBinary(const std::array<std::string_view, 12>& texts,
                              const TEndValues& values, TExactAnswer& answer);

TEndValues EndValuesOf(const TSegment3& S1, const TSegment3& S2);
TEndValues EndValuesOf(const std::array<Extended, 12>& values);

// ExactAnswer's first two tries (TryExactAnswerFromBinary, then
// CertainlySkew) with the answer as extended values: true where they settle
// the line and every point it names is an extended value exactly (an end,
// or a meeting point that is a binary fraction). An 80-bit answer of the
// same kind with the same values prints as the exact one; AnswerOfValues
// prints it.
bool TryExactAnswerAsValues(const std::array<std::string_view, 12>& texts, const TEndValues& values,
                            TIntersection& answer);
TExactAnswer AnswerOfValues(const TIntersection& values);
// ExactIntersectTexts' record for such an answer, its points' rationals the
// values exactly; but where lines cross outside the segments (Crossing and
// Empty), whose meeting point the record holds and the answer does not.
TExactIntersection ExactRecordOfValues(const TIntersection& values);
