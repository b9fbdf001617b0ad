#include "numbers/number_text.h"

#include "numbers/decimal_digits.h"
#include "numbers/number_syntax.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to 19 significant digits times 10^k, |k| <= 27: the digits and the
// power are both exact extended values, so one multiplication or division
// rounds once, correctly. Expects the text of a Number from SplitNumberText.
bool ParseExactly(std::string_view s, char separator, Extended& value) {
  static constexpr Extended kPow10[] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  size_t i = 0;
  const size_t n = s.size();
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++i;
  unsigned long long digits = 0;
  int significant = 0;
  int scale = 0;
  auto take = [&](char c) {
    if (digits == 0 && c == '0') return true;
    if (++significant > 19) return false;
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    return true;
  };
  for (; i < n && IsDigit(s[i]); ++i)
    if (!take(s[i])) return false;
  if (i < n && s[i] == separator)
    for (++i; i < n && IsDigit(s[i]); ++i, --scale)
      if (!take(s[i])) return false;
  int exponent = 0;
  if (i < n) {  // 'E' or 'e'
    ++i;
    const bool negativeExponent = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    for (; i < n; ++i)
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  Extended magnitude = 0;
  if (digits != 0) {
    const int k = scale + exponent;
    if (k < -27 || k > 27) return false;
    magnitude = k >= 0 ? static_cast<Extended>(digits) * kPow10[k]
                       : static_cast<Extended>(digits) / kPow10[-k];
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

locale_t CLocale() {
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
  return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}

std::string FloatToStr(Extended value, char separator) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return Decimal15ToStr(RoundTo15Digits(value), separator);
}

std::string Decimal15ToStr(const TDecimal15& d, char separator) {
  const char* const digits = d.Digits;
  const int count = d.Count;
  const int exponent = d.Exponent;

  std::string out;
  out.reserve(32);
  if (d.Negative) out += '-';
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      for (int i = 0; i <= exponent; ++i) out += i < count ? digits[i] : '0';
      if (count > exponent + 1) {
        out += separator;
        out.append(digits + exponent + 1, digits + count);
      }
    } else {
      out += '0';
      out += separator;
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
  TNumberParts parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: throw EConvertError(EConvertError::TReason::Empty, text);
    case TNumberSyntax::NotANumber: throw EConvertError(EConvertError::TReason::NotANumber, text);
    case TNumberSyntax::Number: break;
  }
  const std::string_view s = parts.Text;

  if (Extended value; ParseExactly(s, separator, value)) return value;

  std::string c_text(s);
  if (separator != '.')
    if (const size_t at = c_text.find(separator); at != std::string::npos) c_text[at] = '.';

  // strtold_l rounds correctly; ERANGE is also set for a denormal result, so
  // only an infinite result is out of range.
  const Extended value = strtold_l(c_text.c_str(), nullptr, CLocale());
  if (std::isinf(value)) throw EConvertError(EConvertError::TReason::OutOfRange, text);
  return value;
}
