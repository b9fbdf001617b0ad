// The straightforward conversions that the fast number text must agree with
// byte for byte and bit for bit: FloatToStr's layout over the C library's
// digits, and the syntax check followed by the C library's correctly rounded
// reading. Tests and benchmarks link them; the programs do not.
#pragma once

#include <string>
#include <string_view>

#include "numbers/extended.h"

std::string FloatToStrByLibrary(Extended value, char separator);
// The round-trip text (numbers/round_trip_text.h) from the C library's
// printing and reading alone.
std::string FloatToRoundTripStrByLibrary(Extended value);
Extended StrToFloatByLibrary(std::string_view text, char separator);

// TryStrToFloatInBuffer raising EConvertError as StrToFloat does, for the
// tests and benchmarks that read one text in a buffer.
Extended StrToFloatInBuffer(std::string_view text, char separator);
