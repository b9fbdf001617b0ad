/*
 * Converts between extended numbers and decimal text, using the separator the caller passes in.
 * Reading trims blanks, checks the syntax and only then gives strtold_l a copy written with '.',
 * under a fixed C locale. Writing takes 15 significant digits from the C library and lays them out
 * itself. The default separator is process-wide state that neither conversion here consults; it
 * stays '.' until SetDecimalSeparator changes it.
 */
#include "number_text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

char g_separator = '.';

std::string ConvertMessage(EConvertError::TReason reason, std::string_view text) {
  switch (reason) {
    case EConvertError::TReason::Empty:
      return "Пустая строка не является числом.";
    case EConvertError::TReason::OutOfRange:
      return "Число «" + std::string(text) + "» вне допустимого диапазона.";
    case EConvertError::TReason::NotANumber:
      break;
  }
  return "«" + std::string(text) + "» не является числом.";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// True when s has the form [sign]digits[sep digits][(E|e)[sign]digits] with
// at least one mantissa digit.
bool IsNumberSyntax(std::string_view s, char separator) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == separator) {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  // The count covers both sides of the separator, so "5." and ".5" pass with '.' while a lone "."
  // fails.
  if (digits == 0) return false;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < n && IsDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == n;
}

locale_t CLocale() {
  // Created on the first call and kept for the life of the process, so later calls share one
  // handle.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

EConvertError::EConvertError(TReason reason, std::string_view text)
    : EConvertError(reason, text, ConvertMessage(reason, text)) {}

EConvertError::EConvertError(TReason reason, std::string_view text, const std::string& message)
    : std::runtime_error(message), reason_(reason), text_(text) {}

char DecimalSeparator() noexcept { return g_separator; }
void SetDecimalSeparator(char separator) noexcept { g_separator = separator; }

char LocaleDecimalSeparator() noexcept {
  const char* point = std::localeconv()->decimal_point;
  // The separator must fit one char: an empty or multi-byte one falls back to '.'.
  return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}

std::string FloatToStr(Extended value, char separator) {
  // Negative zero compares equal to 0 as well, so its sign is dropped.
  if (value == 0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // glibc prints the exact binary value rounded in the current rounding mode
  // (nearest, ties to even); the radix character it uses depends on the
  // locale and is skipped rather than trusted.
  char buf[64];
  // One digit before the point and 14 after make 15. Rounding comes before the exponent is read,
  // so 0.9999999999999999 arrives as 1.00000000000000e+00 and prints as "1".
  strfroml(buf, sizeof buf, "%.14e", value);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[15];
  int count = 0;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (IsDigit(*p) && count < 15) digits[count++] = *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (count > 1 && digits[count - 1] == '0') --count;

  std::string out;
  out.reserve(32);
  if (negative) out += '-';
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      // Zeros dropped from the end are put back up to the units: 1200 has digits 12 and exponent
      // 3, giving "1200".
      for (int i = 0; i <= exponent; ++i) out += i < count ? digits[i] : '0';
      if (count > exponent + 1) {
        out += separator;
        out.append(digits + exponent + 1, digits + count);
      }
    } else {
      out += '0';
      out += separator;
      // For 0.00012 the exponent is -4, so three zeros precede the digits 12.
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out.append(digits, digits + count);
    }
  } else {
    out += digits[0];
    if (count > 1) {
      out += separator;
      out.append(digits + 1, digits + count);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

Extended StrToFloat(std::string_view text, char separator) {
  const std::string_view s = TrimBlanks(text);
  if (s.empty()) throw EConvertError(EConvertError::TReason::Empty, text);
  // Must come before strtold_l, which would also accept "inf", "nan" and hexadecimal, or stop
  // quietly at trailing text.
  if (!IsNumberSyntax(s, separator)) throw EConvertError(EConvertError::TReason::NotANumber, text);

  // The copy supplies the terminating null that a string_view need not have.
  std::string c_text(s);
  if (separator != '.')
    if (const size_t at = c_text.find(separator); at != std::string::npos) c_text[at] = '.';

  // strtold_l rounds correctly; ERANGE is also set for a denormal result, so
  // only an infinite result is out of range.
  const Extended value = strtold_l(c_text.c_str(), nullptr, CLocale());
  if (std::isinf(value)) throw EConvertError(EConvertError::TReason::OutOfRange, text);
  return value;
}
