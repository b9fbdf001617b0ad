/*
 * Keeps one process-wide separator that only the setter changes; the locale query returns its
 * character without storing it, leaving that to the caller.
 */
#include "numbers/decimal_separator.h"

#include <clocale>

namespace {

char g_separator = '.';

}  // namespace

char DecimalSeparator() noexcept { return g_separator; }
void SetDecimalSeparator(char separator) noexcept { g_separator = separator; }

char LocaleDecimalSeparator() noexcept {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}
