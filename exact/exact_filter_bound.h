// The exact filter's first try on lines that are not small binary values:
// the values as read, in rounding to nearest, each sign taken where the
// computed value exceeds a bound on its error.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "exact/exact_answer.h"
#include "kernel/geometry.h"
#include "numbers/extended.h"

// The twelve ends in field order, each read where it is: a copy of an
// extended value is a slow store and load.
using TEndValues = std::array<const Extended*, 12>;

inline TEndValues EndValuesOf(const TSegment3& S1, const TSegment3& S2) {
  return {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
          &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
}

inline TEndValues EndValuesOf(const std::array<Extended, 12>& values) {
  TEndValues ends;
  for (std::size_t i = 0; i < 12; ++i) ends[i] = &values[i];
  return ends;
}

// Whether the lines are certainly skew: each value within half an ulp of
// its text, and the sign that says so taken where the computed value exceeds
// the bound on its error. False for any text that might reach the exact
// path's bound.
bool CertainlySkew(const std::array<std::string_view, 12>& texts, const TEndValues& values);

// The same as an answer: skew lines only, the common answer of real-valued
// data; false for any other.
bool TryExactAnswerByErrorBound(const std::array<std::string_view, 12>& texts,
                                const TEndValues& values, TExactAnswer& answer);
