// Exact rationals printed as FloatToStr prints extended values.
#pragma once

#include <string>

#include <gmpxx.h>

#include "numbers/decimal_digits.h"

// value (non-zero) rounded to 15 significant digits, ties to even: the
// digits FloatToStr would print for a value this exact.
TDecimal15 RoundExactTo15Digits(const mpq_class& value);

// digits (10^14 <= digits < 10^15), the first worth 10^exponent, rounded
// by the rest's half (twice the rest against the divisor: -1, 0, 1), ties
// to even.
TDecimal15 Rounded15(unsigned long digits, int half, long exponent, bool negative);

// FloatToStr's text for the exact value: "0" for zero, otherwise its
// 15-digit rounding in FloatToStr's layout.
std::string ExactToStr(const mpq_class& value, char separator);
