// The C library's correctly rounded reading of a number text: what the fast
// readers fall back on for the texts they do not form themselves, and what
// they are checked against.
#pragma once

#include <string_view>

#include "numbers/extended.h"

// The nearest extended value of number, a text that passed the syntax check
// (numbers/number_syntax.h) with no blanks around it, with separator as its
// decimal separator. False, value left as it was, when it rounds to infinity.
bool ReadByLibrary(std::string_view number, char separator, Extended& value);
