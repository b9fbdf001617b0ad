// The exact decision on lines of short decimals in fixed-width integers:
// the twelve numbers scaled by one power of ten to integers below 10^30,
// decided and their points given as fractions without rationals. For lines
// of exact decimals (coplanar CAD data, integers moved by a small decimal)
// that no quicker filter settles.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_fixed_int.h"
#include "kernel/intersection.h"
#include "numbers/decimal_digits.h"

// 512 bits: what the crossing point's numerators need for ends below 10^30
// (exact_decimal_integers.cpp derives it).
using TScaledInt = TFixedInt<8>;

// A rational in lowest terms, Den > 0; zero is 0 / 1. Rounded is its
// 15-digit rounding (RoundFractionTo15Digits), Count 0 for zero: made once,
// for the answer and the text alike.
struct TExactFraction {
  TScaledInt Num;
  TScaledInt Den;
  TDecimal15 Rounded;
};

struct TFractionPoint {
  TExactFraction X;
  TExactFraction Y;
  TExactFraction Z;
};

// ExactIntersectTexts' record with its rationals as fractions.
using TFractionIntersection = TIntersectionOf<TFractionPoint>;

// Whether the line is one this path takes: the twelve numbers, written
// out, within 30 decimal places
// from the highest place of a significant digit (or the units place) to the
// lowest (or the units place). Such a line is within ExactIntersectTexts'
// bound, and no number of it has more than 30 significant digits.
bool FitsDecimalIntegers(const std::array<TShortDecimal, 12>& numbers);

// For such a line: ExactAnswerByRationals' answer; false for any other.
// numbers: the texts as ReadShortDecimal read them, each a number StrToFloat
// read.
bool TryExactAnswerByDecimalIntegers(const std::array<TShortDecimal, 12>& numbers,
                                     const std::array<std::string_view, 12>& texts,
                                     TExactAnswer& answer);

// For such a line: ExactIntersectTexts' record as fractions, and the answer
// rounded from it; false for any other. The texts as ExactIntersectTexts
// takes them, each a number StrToFloat read.
bool TryExactRecordByDecimalIntegers(const std::array<std::string_view, 12>& texts, char separator,
                                     TFractionIntersection& record, TExactAnswer& answer);

// value (non-zero) rounded to 15 significant digits, ties to even: as
// RoundExactTo15Digits rounds the same rational.
TDecimal15 RoundFractionTo15Digits(const TExactFraction& value);

// ExactToStr's text for the same rational, from Rounded.
std::string FractionToStr(const TExactFraction& value, char separator);

// The rational's text as GMP writes it: "n/d", or "n" for d = 1, n signed.
void AppendFractionText(const TExactFraction& value, std::string& out);
