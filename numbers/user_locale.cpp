/*
 * Adopts the environment's locale first, because the separator is then read from it.
 */
#include "numbers/user_locale.h"

#include <clocale>

#include "numbers/number_text.h"

void UseUserLocale() {
  std::setlocale(LC_ALL, "");
  SetDecimalSeparator(LocaleDecimalSeparator());
}
