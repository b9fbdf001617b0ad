// Extended numbers to text and back, with a configurable decimal separator:
// the error, the separator, the formatting, the reading of one text and the
// reading of texts in a buffer, each in a file of its own.
#pragma once

#include "numbers/buffer_reading.h"
#include "numbers/convert_error.h"
#include "numbers/decimal_digits.h"
#include "numbers/decimal_separator.h"
#include "numbers/extended.h"
#include "numbers/float_text.h"
#include "numbers/text_to_float.h"
