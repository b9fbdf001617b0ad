/*
 * Converts in both directions with the C library supplying digits and values. Reading splits the
 * text first, so the library sees only what passed the syntax check, and each refusal throws
 * EConvertError with the caller's whole text.
 */
#include "numbers/reference/library_conversions.h"

#include <cmath>

#include "numbers/buffer_reading.h"
#include "numbers/convert_error.h"
#include "numbers/decimal_digits.h"
#include "numbers/float_text.h"
#include "numbers/library_reading.h"
#include "numbers/number_syntax.h"
#include "numbers/round_trip_text.h"

std::string FloatToStrByLibrary(Extended value, char separator) {
  // Negative zero compares equal to 0 too, so it loses its sign here.
  if (value == 0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return Decimal15ToStr(RoundTo15DigitsByLibrary(value), separator);
}

std::string FloatToRoundTripStrByLibrary(Extended value) {
  char text[kMaxRoundTripText];
  // No terminator is written; the returned end pointer bounds the string.
  return std::string(text, FloatToRoundTripCharsByLibrary(value, text));
}

Extended StrToFloatByLibrary(std::string_view text, char separator) {
  using TReason = EConvertError::TReason;
  TNumberParts parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: throw EConvertError(TReason::Empty, text);
    case TNumberSyntax::NotANumber: throw EConvertError(TReason::NotANumber, text);
    case TNumberSyntax::Number: break;
  }
  Extended value = 0;
  // The syntax has already passed, so a failed read is reported as a range error.
  if (!ReadByLibrary(parts.Text, separator, value)) throw EConvertError(TReason::OutOfRange, text);
  return value;
}

Extended StrToFloatInBuffer(std::string_view text, char separator) {
  Extended value = 0;
  EConvertError::TReason reason;
  if (!TryStrToFloatInBuffer(text, separator, value, reason)) throw EConvertError(reason, text);
  return value;
}
