// Text to extended numbers: StrToFloat accepts
// [blanks][sign]digits[sep digits][(E|e)[sign]digits][blanks] with at least
// one mantissa digit and only the given separator, and returns the correctly
// rounded nearest extended value. Anything else, and a value that rounds to
// infinity, raises EConvertError. Underflow gives the rounded denormal or
// zero. Up to 19 significant digits are read by one rounded operation, up to
// 38 by one 128-bit product (numbers/decimal_product.h), more where their
// first 38 decide, and what the product cannot decide by the C library. StrToFloatByLibrary
// (numbers/reference/) states the rule the straightforward way, the syntax check and the C
// library's reading; the gate holds this fast reading to it bit for bit.
#pragma once

#include <cstddef>
#include <string_view>

#include "numbers/convert_error.h"
#include "numbers/decimal_product.h"
#include "numbers/decimal_separator.h"
#include "numbers/extended.h"

Extended StrToFloat(std::string_view text, char separator);
// StrToFloat without the exception, for callers that meet many bad texts:
// true and the value, or false and the reason StrToFloat would raise (value
// is then unspecified).
bool TryStrToFloat(std::string_view text, char separator, Extended& value,
                   EConvertError::TReason& reason);
inline Extended StrToFloat(std::string_view text) { return StrToFloat(text, DecimalSeparator()); }

// TryStrToFloat for a text whose bytes may be read up to readable, at or
// past its end, whatever they hold: it then reads eight bytes at a time.
bool TryStrToFloatReadingTo(std::string_view text, const char* readable, char separator,
                            Extended& value, EConvertError::TReason& reason);

// A decimal text as the reading sees it: up to 19 significant digits as an
// integer (and the next 19 as another), how many significant digits there are in all, how many
// digits follow the separator, and the written exponent, capped at kExponentCap (a value that far
// out is zero or out of range whatever the digits).
inline constexpr long long kExponentCap = 100000;
struct TDecimalShape {
  bool Negative = false;
  unsigned long long Digits = 0;
  unsigned long long LowDigits = 0;  // the 20th to 38th significant digits, as an integer
  size_t Significant = 0;
  size_t FractionDigits = 0;
  bool NegativeExponent = false;
  long long Exponent = 0;
};

// Digits x 10^(exponent - FractionDigits) when that one operation is exact
// and rounds once: at most 19 significant digits and a power of ten within
// 10^+-27. False otherwise, for the C library's correctly rounded reading.
bool ExactDecimalValue(const TDecimalShape& d, Extended& value);

// What ExactDecimalValue refuses, by a 128-bit product where its check
// decides: Value or OutOfRange then, Undecided where the C library reads it.
TProductReading ProductDecimalShapeValue(const TDecimalShape& d, Extended& value);
