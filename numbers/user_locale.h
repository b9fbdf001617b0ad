// Start-up of both programs: numbers are read and written with the decimal
// separator of the user's locale.
#pragma once

// Sets the C library's locale from the environment (setlocale(LC_ALL, ""))
// and the default decimal separator from its LC_NUMERIC.
void UseUserLocale();
