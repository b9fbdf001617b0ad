// The written form of a number, as StrToFloat reads it:
// [blanks][sign]digits[sep digits][(E|e)[sign]digits][blanks], at least one
// mantissa digit, only the given separator. The readers that go by the
// text's parts (the library-checked StrToFloat, the exact reading) split it
// here; the fast StrToFloat is checked against them.
#pragma once

#include <cstddef>
#include <string_view>

#include "numbers/blanks.h"

enum class TNumberSyntax { Number, Empty, NotANumber };

// The pieces of a text of that form; each view points into the text.
struct TNumberParts {
  std::string_view Text;  // the number without the blanks around it
  bool Negative = false;
  std::string_view Whole;     // digits before the separator; may be empty
  std::string_view Fraction;  // digits after it; may be empty
  bool NegativeExponent = false;
  std::string_view Exponent;  // the exponent's digits; empty when there is none
};

inline bool IsNumberDigit(char c) { return c >= '0' && c <= '9'; }

// Empty for a text of blanks alone; parts is filled only for a Number.
inline TNumberSyntax SplitNumberText(std::string_view text, char separator, TNumberParts& parts) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && IsBlank(*p)) ++p;
  while (end != p && IsBlank(end[-1])) --end;
  if (p == end) return TNumberSyntax::Empty;
  const char* const start = p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* const whole = p;
  while (p != end && IsNumberDigit(*p)) ++p;
  const char* const wholeEnd = p;
  const char* fraction = p;
  if (p != end && *p == separator) {
    fraction = ++p;
    while (p != end && IsNumberDigit(*p)) ++p;
  }
  const char* const fractionEnd = p;
  if (wholeEnd == whole && fractionEnd == fraction) return TNumberSyntax::NotANumber;
  bool negativeExponent = false;
  const char* exponent = p;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    exponent = p;
    while (p != end && IsNumberDigit(*p)) ++p;
    if (p == exponent) return TNumberSyntax::NotANumber;
  }
  if (p != end) return TNumberSyntax::NotANumber;
  auto view = [](const char* from, const char* to) {
    return std::string_view(from, static_cast<size_t>(to - from));
  };
  parts.Text = view(start, end);
  parts.Negative = negative;
  parts.Whole = view(whole, wholeEnd);
  parts.Fraction = view(fraction, fractionEnd);
  parts.NegativeExponent = negativeExponent;
  parts.Exponent = view(exponent, p);
  return TNumberSyntax::Number;
}
