// Where a number text's significant digits lie, for the two readings of it
// (exact_decimal.cpp's first 19 digits, exact_line.cpp's every digit).
// Internal to the exact layer.
#pragma once

#include <cstddef>
#include <string_view>

#include "exact/exact_decimal.h"
#include "numbers/convert_error.h"
#include "numbers/number_syntax.h"

namespace exact_digit_run_detail {

inline long long ReadExponent(std::string_view digits, bool negative) {
  long long e = 0;
  for (const char c : digits) {
    e = e * 10 + (c - '0');
    if (e > kExactExponentLimit) {
      e = kExactExponentLimit;
      break;
    }
  }
  return negative ? -e : e;
}

// Where a number's significant digits lie in its text. The mantissa's digits
// form one run with the separator taken out: index i of the run has the
// place wholeSize - 1 - i.
struct TDigitRun {
  TNumberParts Parts;
  size_t First = 0;  // the first and the last digit that is not 0
  size_t Last = 0;
  long long Count = 0;  // 0 for zero
  long long Exponent = 0;

  char At(size_t i) const {
    return i < Parts.Whole.size() ? Parts.Whole[i] : Parts.Fraction[i - Parts.Whole.size()];
  }
};

inline void FindDigits(std::string_view text, char separator, TDigitRun& run) {
  TNumberParts& parts = run.Parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: throw EConvertError(EConvertError::TReason::Empty, text);
    case TNumberSyntax::NotANumber: throw EConvertError(EConvertError::TReason::NotANumber, text);
    case TNumberSyntax::Number: break;
  }
  // Found by the library's scans: a text may hold a hundred million zeros.
  const std::string_view whole = parts.Whole;
  const std::string_view fraction = parts.Fraction;
  const size_t npos = std::string_view::npos;
  const size_t wholeFirst = whole.find_first_not_of('0');
  const size_t fractionFirst = fraction.find_first_not_of('0');
  if (wholeFirst == npos && fractionFirst == npos) return;  // zero, whatever its exponent
  run.First = wholeFirst != npos ? wholeFirst : whole.size() + fractionFirst;
  const size_t fractionLast = fraction.find_last_not_of('0');
  run.Last = fractionLast != npos ? whole.size() + fractionLast : whole.find_last_not_of('0');
  const long long exponent = ReadExponent(parts.Exponent, parts.NegativeExponent);
  run.Count = static_cast<long long>(run.Last - run.First + 1);
  run.Exponent =
      static_cast<long long>(whole.size()) - 1 - static_cast<long long>(run.Last) + exponent;
}

}  // namespace exact_digit_run_detail
