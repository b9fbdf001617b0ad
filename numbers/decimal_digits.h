// An extended value rounded to 15 significant decimal digits: the digits
// FloatToStr prints.
#pragma once

#include <cstdint>

#include "numbers/extended.h"

struct TDecimal15 {
  bool Negative = false;
  char Digits[15] = {};  // '0'..'9'; Digits[0] is not '0'
  int Count = 0;         // digits kept, trailing zeros dropped; at least 1
  int Exponent = 0;      // value = d.ddd x 10^Exponent
};

// The same rounding kept as one integer: 10^14 <= Digits < 10^15, the first
// digit worth 10^Exponent.
struct TDigits15 {
  uint64_t Digits = 0;
  int Exponent = 0;
};

// m x 2^e (m's top bit set) rounded to 15 significant digits, ties to even,
// by exact integer arithmetic alone; false, leaving out as it was, where that
// would not fit (magnitudes outside about 1e-12..1e43).
bool RoundTo15DigitsExact(uint64_t m, int e, TDigits15& out);

// value (finite, non-zero) rounded to 15 significant digits from its exact
// binary value, ties to even. RoundTo15DigitsExact serves the common
// magnitudes; the rest goes to RoundTo15DigitsByLibrary. By reference:
// the bits are read where the value lies, not from a copy just stored.
TDecimal15 RoundTo15Digits(const Extended& value);

// The same digits from the C library's exact printing; slower, any magnitude.
TDecimal15 RoundTo15DigitsByLibrary(Extended value);
