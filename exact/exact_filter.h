// The exact decision tried in interval arithmetic first: the ends enclosed
// in 80-bit bounds, every sign the decision asks taken from an enclosure
// clear of zero or, for small scaled integers, from exact integer products.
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

// The first try, from the values alone, in the default rounding: each value
// within half an ulp of its text, and a sign taken where the computed value
// exceeds the bound on its error. Settles skew lines only, the common
// answer of real-valued data; false for any other, and for any text that
// might reach the exact path's bound.
bool TryExactAnswerByErrorBound(const std::array<std::string_view, 12>& texts,
                                const TEndValues& values, TExactAnswer& answer);

// The next try, from the values alone but for a glance at each text: where
// every text has at most 15 decimal places (HasAtMost15Places) and every
// value is a multiple of a power of two with at most 13 significant bits
// (quarters, small integers), the values are the texts' exact values, and the ends, scaled
// to integers below 2^13 by one power of two, are decided in integers.
bool TryExactAnswerFromBinary(const std::array<std::string_view, 12>& texts,
                              const TEndValues& values, TExactAnswer& answer);
