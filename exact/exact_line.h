// The twelve number texts of a line read exactly, within the exact path's
// bound on its work.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_decimal.h"

struct TExactLine {
  std::array<TExactDecimal, 12> Numbers;
  // The lowest decimal place any non-zero number uses, or 0: every number
  // times 10^-Bottom is an integer.
  long long Bottom = 0;
};

// The texts in field order, read with the given separator. Raises
// EConvertError for a text that is not a number and EExactLimit
// (exact/exact_intersection.h) for a line beyond kExactPlaces.
TExactLine ReadExactLine(const std::array<std::string_view, 12>& texts, char separator);
