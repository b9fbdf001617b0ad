// The exact filter's first try on lines that are not small binary values:
// the values as read, in rounding to nearest, each sign taken where the
// computed value exceeds a bound on its error.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_answer.h"
#include "numbers/extended.h"

// The twelve ends in field order, each read where it is: a copy of an
// extended value is a slow store and load.
using TEndValues = std::array<const Extended*, 12>;

// Whether the lines are certainly skew: each value within half an ulp of
// its text, and the sign that says so taken where the computed value exceeds
// the bound on its error. False for any text that might reach the exact
// path's bound.
bool CertainlySkew(const std::array<std::string_view, 12>& texts, const TEndValues& values);

// The same as an answer: skew lines only, the common answer of real-valued
// data; false for any other.
bool TryExactAnswerByErrorBound(const std::array<std::string_view, 12>& texts,
                                const TEndValues& values, TExactAnswer& answer);
