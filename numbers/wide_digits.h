// The digits of an extended value at any magnitude, denormals and the
// largest values included, from one 64 x 128-bit product with the table of
// powers of ten: FloatToStr's 15-digit rounding and the round-trip text's
// fewest digits. Each is decided only where the product's error cannot
// change it; elsewhere (a fraction within that error of a rounding or
// reading boundary) the functions say so, and the caller asks the C
// library, whose digits they match.
#pragma once

#include <cstdint>

#include "numbers/decimal_digits.h"
#include "numbers/extended.h"

// |value| = Significand x 2^Exponent with Significand's top bit set, for a
// normal or denormal value; UlpExponent is that of the spacing of values
// there, and Lopsided says the next value down is half as near as the next
// one up (a power of two above the smallest normal).
struct TBinaryValue {
  uint64_t Significand = 0;
  int Exponent = 0;
  int UlpExponent = 0;
  bool Lopsided = false;
  bool Negative = false;
};

// False for zeros, infinities, NaNs and the encodings no arithmetic makes
// (unnormals, pseudo-denormals).
bool DecomposeFinite(const Extended& value, TBinaryValue& out);

// m x 2^e (m's top bit set) rounded to 15 significant digits, ties to even,
// as RoundTo15DigitsExact gives them; false where the product cannot tell.
bool RoundTo15DigitsWide(uint64_t m, int e, TDigits15& out);

// The round-trip text's digits (numbers/round_trip_text.h): the fewest p
// whose correctly rounded p-digit decimal lies within the value's reading
// interval; count of them (trailing zeros dropped) at digits, the first
// one's decimal exponent; false where the product cannot tell.
bool ShortestDigitsWide(const TBinaryValue& value, char* digits, int& count, int& exponent);
