// One pass over an input text that tells, without reading its value,
// whether the exact filter may take it and how: plain digits, exact, small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whether the text is certainly within ExactIntersectTexts' bound without
// reading its digits: at most 64 characters and an exponent of at most 4000,
// if any, use no place beyond 4064 either side of the units, and twelve such
// span at most 8128 places. exact tells whether it names an extended value
// exactly: no exponent, and at most 19 digits D, f of them after the
// separator, with 5^f dividing D (D / 10^f is then D / 5^f times 2^-f).
struct TTextShape {
  bool Exact = false;
  bool Plain = false;  // [sign]digits[separator digits], at most 19 digits
  bool Negative = false;
  uint64_t Digits = 0;
  size_t Fraction = 0;  // digits after the separator
};

bool ClassifyText(std::string_view text, char separator, TTextShape& shape);

// No digit but 0 before the exponent: the text of a number is an exact zero.
bool IsZeroText(std::string_view text);

// At most 16 characters and no exponent: for a number's text, at most 15
// digits after the separator.
bool IsShortPlainText(std::string_view text);
