// The exact filter's tries on the ends enclosed in 80-bit bounds: the
// decision (exact_decision.h) with every sign taken from an enclosure clear
// of zero or, for small scaled integers, from exact integer products.
#pragma once

#include <array>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "numbers/extended.h"

// numbers: the twelve texts as read by ReadShortDecimal; values: the same
// texts as StrToFloat read them. True, with answer set, where every sign the
// exact decision needs and every printed coordinate's 15-digit rounding is
// certain; false where the rationals must decide.
bool TryExactAnswerByIntervals(const std::array<TShortDecimal, 12>& numbers,
                               const std::array<Extended, 12>& values, TExactAnswer& answer);

// The same from the texts and values alone, without reading the texts'
// digits: the same text is the same value, a short text without an exponent
// is checked for exactness, any other is an enclosure of its value. For the lines that need no
// exact zero of a product of differences, as random numbers. False also where a text might reach
// the exact path's bound (long texts, exponents beyond 4000).
bool TryExactAnswerFromTexts(const std::array<std::string_view, 12>& texts, char separator,
                             const std::array<Extended, 12>& values, TExactAnswer& answer);

// ExactAnswer's try after the decimal integers: TryExactAnswerFromTexts,
// then TryExactAnswerByIntervals, in one visit.
bool TryExactAnswerByEnclosures(const std::array<TShortDecimal, 12>& numbers,
                                const std::array<std::string_view, 12>& texts, char separator,
                                const std::array<Extended, 12>& values, TExactAnswer& answer);
