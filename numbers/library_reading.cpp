#include "numbers/library_reading.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

// strtold_l sets ERANGE also for a denormal result, so only an infinite
// result is out of range.
bool ReadByLibrary(std::string_view number, char separator, Extended& value) {
  char small[64];
  std::string large;
  char* cText = small;
  if (number.size() < sizeof small) {
    std::memcpy(small, number.data(), number.size());
    small[number.size()] = '\0';
  } else {
    large.assign(number);
    cText = large.data();
  }
  if (separator != '.')
    if (char* at = static_cast<char*>(std::memchr(cText, separator, number.size()))) *at = '.';
  const Extended read = strtold_l(cText, nullptr, CLocale());
  if (std::isinf(read)) return false;
  value = read;
  return true;
}
