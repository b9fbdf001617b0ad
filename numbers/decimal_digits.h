// An extended value rounded to 15 significant decimal digits: the digits
// FloatToStr prints.
#pragma once

#include "numbers/extended.h"

struct TDecimal15 {
  bool Negative = false;
  char Digits[15] = {};  // '0'..'9'; Digits[0] is not '0'
  int Count = 0;         // digits kept, trailing zeros dropped; at least 1
  int Exponent = 0;      // value = d.ddd x 10^Exponent
};

// value (finite, non-zero) rounded to 15 significant digits from its exact
// binary value, ties to even. Exact 128-bit integer arithmetic serves the
// common magnitudes; the rest goes to RoundTo15DigitsByLibrary. By reference:
// the bits are read where the value lies, not from a copy just stored.
TDecimal15 RoundTo15Digits(const Extended& value);

// The same digits from the C library's exact printing; slower, any magnitude.
TDecimal15 RoundTo15DigitsByLibrary(Extended value);
