// Extended numbers to text and back, with a configurable decimal separator.
//
// FloatToStr: rounded to 15 significant digits from the exact binary value,
// ties to even; "0" for a zero of either sign; fixed notation for decimal
// exponents -5..14, otherwise d.dddE[-]x; trailing zeros dropped.
//
// StrToFloat accepts [blanks][sign]digits[sep digits][(E|e)[sign]digits][blanks]
// with at least one mantissa digit and only the given separator, and returns the
// correctly rounded nearest extended value. Anything else, and a value that
// rounds to infinity, raises EConvertError. Underflow gives the rounded
// denormal or zero.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numbers/decimal_digits.h"
#include "numbers/extended.h"

class EConvertError : public std::runtime_error {
 public:
  enum class TReason { Empty, NotANumber, OutOfRange };

  EConvertError(TReason reason, std::string_view text);

  TReason Reason() const noexcept { return reason_; }
  // The text that failed to convert, as given.
  const std::string& Text() const noexcept { return text_; }

 protected:
  // For errors that say more than the text, such as where it was typed.
  EConvertError(TReason reason, std::string_view text, const std::string& message);

 private:
  TReason reason_;
  std::string text_;
};

// The separator that FloatToStr and StrToFloat use when none is given; '.'
// until start-up sets it.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char separator) noexcept;

// The decimal point of the C library's current LC_NUMERIC locale, or '.' when
// that is not a single character. Call after setlocale(LC_ALL, "").
char LocaleDecimalSeparator() noexcept;

// The longest text FloatToStr gives: "-d.ddddddddddddddE-4951".
inline constexpr size_t kMaxFloatText = 24;

// FloatToStr's text written at out, which has room for kMaxFloatText bytes;
// returns the end of what was written. By reference, as RoundTo15Digits.
char* FloatToChars(const Extended& value, char separator, char* out);

std::string FloatToStr(Extended value, char separator);
// FloatToStr's layout of a value already rounded to 15 digits.
std::string Decimal15ToStr(const TDecimal15& digits, char separator);
inline std::string FloatToStr(Extended value) { return FloatToStr(value, DecimalSeparator()); }

Extended StrToFloat(std::string_view text, char separator);
// StrToFloat without the exception, for callers that meet many bad texts:
// true and the value, or false and the reason StrToFloat would raise (value
// is then unspecified).
bool TryStrToFloat(std::string_view text, char separator, Extended& value,
                   EConvertError::TReason& reason);
inline Extended StrToFloat(std::string_view text) { return StrToFloat(text, DecimalSeparator()); }

// How far past a text's end StrToFloatInBuffer may read.
inline constexpr size_t kReadPastText = 32;

// StrToFloat for a text inside a larger buffer: at least kReadPastText bytes
// past the text's end must be readable, whatever they hold.
Extended StrToFloatInBuffer(std::string_view text, char separator);

// StrToFloatInBuffer without raising: false, and in reason why, for a text
// it would refuse; value otherwise.
bool TryStrToFloatInBuffer(std::string_view text, char separator, Extended& value,
                           EConvertError::TReason& reason);

// TryStrToFloatInBuffer's fast path over up to kMaxTexts texts at once, each
// in a buffer as there: bit i of the result is set when texts[i] was read
// into *values[i], which is otherwise left as it was. A text left unread may
// still be a number: TryStrToFloatInBuffer reads it or says why not.
inline constexpr size_t kMaxTexts = 32;
unsigned TryStrToFloatsInBuffer(const std::string_view* texts, size_t count, char separator,
                                Extended* const* values);

// The straightforward conversions that the fast ones must agree with byte for
// byte and bit for bit: FloatToStr's layout over the C library's digits, and
// a syntax check followed by the C library's correctly rounded conversion.
std::string FloatToStrByLibrary(Extended value, char separator);
Extended StrToFloatByLibrary(std::string_view text, char separator);

// A decimal text as the reading sees it: up to 19 significant digits as an
// integer, how many significant digits there are in all, how many digits
// follow the separator, and the written exponent, capped at kExponentCap
// (a value that far out is zero or out of range whatever the digits).
inline constexpr long long kExponentCap = 100000;
struct TDecimalShape {
  bool Negative = false;
  unsigned long long Digits = 0;
  size_t Significant = 0;
  size_t FractionDigits = 0;
  bool NegativeExponent = false;
  long long Exponent = 0;
};

// Digits x 10^(exponent - FractionDigits) when that one operation is exact
// and rounds once: at most 19 significant digits and a power of ten within
// 10^+-27. False otherwise, for the C library's correctly rounded reading.
bool ExactDecimalValue(const TDecimalShape& d, Extended& value);
