// A number text as the exact decimal it spells, without rounding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <gmpxx.h>

#include "numbers/decimal_digits.h"
#include "numbers/powers.h"

// Digits * 10^Exponent exactly. Digits has no trailing decimal zero, so
// Exponent is the place of the last significant digit; zero has Count 0.
struct TExactDecimal {
  mpz_class Digits;
  long long Exponent = 0;
  long long Count = 0;  // significant digits

  bool IsZero() const { return Count == 0; }
  // One above the place of the first significant digit.
  long long Top() const { return Exponent + Count; }
};

// Exponents are read up to this magnitude and held there beyond it: far
// beyond any bound the exact path works within, yet free of overflow.
inline constexpr long long kExactExponentLimit = 1'000'000'000'000'000LL;

// A number text's value as far as its first 19 significant digits: enough
// to bound the exact path's work, to tell most values apart and to round to
// 15 digits, without building the digits as one integer.
struct TShortDecimal {
  bool Negative = false;
  uint64_t Lead = 0;       // the first min(Count, 19) significant digits
  long long Exponent = 0;  // the place of the last significant digit
  long long Count = 0;     // significant digits; 0 for zero

  bool IsZero() const { return Count == 0; }
  long long Top() const { return Exponent + Count; }
  // Lead holds every digit: the value is Lead * 10^Exponent.
  bool IsShort() const { return Count <= 19; }
};

// Reads the same texts as ReadExactDecimal, and raises the same errors.
void ReadShortDecimal(std::string_view text, char separator, TShortDecimal& out);

// The 15-digit rounding of a decimal with these first 19 digits, ties to
// even; the digits beyond the 19th are not all zero when there are more.
TDecimal15 RoundDecimal(const TShortDecimal& d);

// x *= 10^k for k >= 0. Inline, as ToRational: the rationals' arithmetic,
// not the reading this file's source does.
inline void TimesPowerOf10(mpz_class& x, long long k) {
  if (k == 0) return;
  if (k < 20) {
    mpz_mul_ui(x.get_mpz_t(), x.get_mpz_t(), kPowersOf10[static_cast<size_t>(k)]);
    return;
  }
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
  x *= p;
}

// The decimal as a rational in lowest terms; Digits must have been read.
// Builds 10^|Exponent|: for values within the bounds of the caller.
inline mpq_class ToRational(const TExactDecimal& value) {
  mpz_class power = 1;
  TimesPowerOf10(power, value.Exponent < 0 ? -value.Exponent : value.Exponent);
  mpq_class q;
  if (value.Exponent >= 0) {
    q = mpq_class(value.Digits * power);
  } else {
    q = mpq_class(value.Digits, power);
    q.canonicalize();
  }
  return q;
}
