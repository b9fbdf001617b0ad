// Extended numbers as decimal texts that read back to the very same value:
// what machine-readable output writes, so that a program reading it gets
// the bits that were computed.
//
// The text has the fewest significant digits p (1 to 21) at which the
// value's correctly rounded p-digit decimal (nearest, ties to even) reads
// back, rounded to nearest, to the same 80-bit value; 21 always do. Trailing
// zeros are dropped. '.' is the separator whatever the locale, so the text
// is also a JSON number. Layout as FloatToStr's: fixed notation for decimal
// exponents -5..14, otherwise d.dddE[-]x; "0" for zero and "-0" for
// negative zero, which reads back to its own bits.
#pragma once

#include <cstddef>
#include <string>

#include "numbers/extended.h"

// The longest such text: "-d.ddddddddddddddddddddE-4951".
inline constexpr std::size_t kMaxRoundTripText = 30;

// The text written at out, which has room for kMaxRoundTripText bytes;
// returns its end. value must be finite.
char* FloatToRoundTripChars(const Extended& value, char* out);

std::string FloatToRoundTripStr(Extended value);

// The same text found the straightforward way: the C library's p-digit
// printing, read back by the C library, for the fewest p (each p in turn
// below a power of two, else by halving). Slow; FloatToRoundTripChars asks
// it only where the 128-bit product cannot tell (numbers/wide_digits.h), and
// FloatToRoundTripStrByLibrary (numbers/reference/) states the rule with it.
char* FloatToRoundTripCharsByLibrary(const Extended& value, char* out);
