// Extended numbers to text: FloatToStr, rounded to 15 significant digits
// from the exact binary value, ties to even; "0" for a zero of either sign;
// fixed notation for decimal exponents -5..14, otherwise d.dddE[-]x; trailing
// zeros dropped. FloatToStrByLibrary (numbers/reference/) states the rule
// the straightforward way, over the C library's digits; the gate holds this
// fast text to it byte for byte.
#pragma once

#include <cstddef>
#include <string>

#include "numbers/decimal_digits.h"
#include "numbers/decimal_separator.h"
#include "numbers/extended.h"

// The longest text FloatToStr gives: "-d.ddddddddddddddE-4951".
inline constexpr size_t kMaxFloatText = 24;

// How many bytes FloatToChars may write at out: past the text's end it may
// leave scratch bytes, from its wide stores.
inline constexpr size_t kFloatCharsRoom = 32;

// FloatToStr's text written at out, which has room for kFloatCharsRoom bytes;
// returns the end of the text. By reference, as RoundTo15Digits.
char* FloatToChars(const Extended& value, char separator, char* out);

std::string FloatToStr(Extended value, char separator);
// FloatToStr's layout of a value already rounded to 15 digits.
std::string Decimal15ToStr(const TDecimal15& digits, char separator);
inline std::string FloatToStr(Extended value) { return FloatToStr(value, DecimalSeparator()); }
