// Number texts read exactly, every digit, for the rationals: one, and the
// twelve of a line within the exact path's bound on its work.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_decimal.h"

// Reads what StrToFloat accepts and raises the EConvertError it raises for
// any other text; the value's range is not limited. Count and Exponent are
// always set; Digits only when Count <= maxDigits, and then true is returned.
// No more than maxDigits characters are copied, whatever the text's length.
bool ReadExactDecimal(std::string_view text, char separator, long long maxDigits,
                      TExactDecimal& out);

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
