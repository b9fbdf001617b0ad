// The exact filter's first try: the values as read, where each is a small
// binary fraction its text names exactly, decided in 64-bit integers.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_filter_bound.h"
#include "exact/exact_intersection.h"
#include "kernel/intersection.h"

// The first try, from the values alone but for a glance at each text: where
// every text has at most 15 decimal places (HasAtMost15Places) and every
// value is a multiple of a power of two with at most 13 significant bits
// (quarters, small integers), the values are the texts' exact values, and the ends, scaled
// to integers below 2^13 by one power of two, are decided in integers.
bool TryExactAnswerFromBinary(const std::array<std::string_view, 12>& texts,
                              const TEndValues& values, TExactAnswer& answer);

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

// How a line was settled: as extended values that are the exact answer's
// points (TryExactAnswerAsValues'), as an answer, or not.
enum class TExactTry { Values, Answer, Open };

// ExactAnswer for a caller that takes the answer as values where it can,
// each try run once and in order: Values with `values` where
// TryExactAnswerAsValues settles the line; Open where valuesOnly and it does
// not; otherwise Answer with ExactAnswer's answer. Raises as ExactAnswer.
TExactTry ExactAnswerOrValues(const std::array<std::string_view, 12>& texts, char separator,
                              const TSegment3& S1, const TSegment3& S2, bool valuesOnly,
                              TIntersection& values, TExactAnswer& answer);
