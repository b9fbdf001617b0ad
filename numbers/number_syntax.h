// The written form of a number, as StrToFloat reads it:
// [blanks][sign]digits[sep digits][(E|e)[sign]digits][blanks], at least one
// mantissa digit, only the given separator. Every reader of number texts
// splits them here, so none accepts a text another refuses.
#pragma once

#include <string_view>

enum class TNumberSyntax { Number, Empty, NotANumber };

// The pieces of a text of that form; each view points into the text.
struct TNumberParts {
  std::string_view Text;      // the number without the blanks around it
  bool Negative = false;
  std::string_view Whole;     // digits before the separator; may be empty
  std::string_view Fraction;  // digits after it; may be empty
  bool NegativeExponent = false;
  std::string_view Exponent;  // the exponent's digits; empty when there is none
};

// Empty for a text of blanks alone; parts is filled only for a Number.
TNumberSyntax SplitNumberText(std::string_view text, char separator, TNumberParts& parts);
