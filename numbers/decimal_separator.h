// The decimal separator of the number text: one character, the user's
// locale's at start-up.
#pragma once

// The separator that FloatToStr and StrToFloat use when none is given; '.'
// until start-up sets it.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char separator) noexcept;

// The decimal point of the C library's current LC_NUMERIC locale, or '.' when
// that is not a single character. Call after setlocale(LC_ALL, "").
char LocaleDecimalSeparator() noexcept;
