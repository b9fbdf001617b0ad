// digits x 10^k correctly rounded to an extended value for |k| > 27, where
// no one rounded operation reaches: one product of the digits with a
// 128-bit power of ten, and a check that the power's truncation cannot
// change the rounding. Beyond 10^+-27 the value is never a tie nor exact
// (a tie at 64 bits needs 5^|k| below 2^65, or dividing digits below 2^64),
// so the check is one of distance from the halfway point alone.
#pragma once

#include <cstdint>

#include "numbers/extended.h"

enum class TProductReading {
  Value,       // value holds the correctly rounded result, a denormal or zero included
  OutOfRange,  // it rounds to infinity
  Undecided    // too near a halfway point, or |k| <= 27: for another reading
};

// digits >= 1; the sign is the result's, a zero's too.
TProductReading ProductDecimalValue(uint64_t digits, long long k, bool negative, Extended& value);
