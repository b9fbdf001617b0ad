// digits x 10^k correctly rounded to an extended value, for up to 38 digits
// and any k: one product of the digits with a 128-bit power of ten, and a
// check that the power's truncation cannot change the rounding: what lies
// within its reach below a halfway point is left undecided, so a tie is
// never guessed. Up to 10^55 the power is exact, and so is the product:
// it tells a tie, which goes to even.
#pragma once

#include <cstdint>

#include "numbers/extended.h"
#include "numbers/int128.h"

enum class TProductReading {
  Value,       // value holds the correctly rounded result, a denormal or zero included
  OutOfRange,  // it rounds to infinity
  Undecided    // too near a halfway point: for the C library
};

// digits >= 1; the sign is the result's, a zero's too. value is written, as bits, only
// when Value comes back.
TProductReading ProductDecimalValue(TUInt128 digits, long long k, bool negative, Extended& value);
