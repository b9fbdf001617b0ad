#include "numbers/number_text.h"

#include "numbers/decimal_digits.h"
#include "numbers/number_syntax.h"
#include "numbers/quoted_text.h"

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
      return "Число " + QuotedText(text) + " вне допустимого диапазона.";
    case EConvertError::TReason::NotANumber:
      break;
  }
  return QuotedText(text) + " не является числом.";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the text of a Number from SplitNumberText into its shape; counts are as wide
// as the text's length, so no length of text can make them wrap.
TDecimalShape ScanDecimal(std::string_view s, char separator) {
  TDecimalShape d;
  size_t i = 0;
  const size_t n = s.size();
  d.Negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') ++i;
  auto take = [&](char c) {
    if (d.Significant == 0 && c == '0') return;
    if (++d.Significant <= 19) d.Digits = d.Digits * 10 + static_cast<unsigned>(c - '0');
  };
  for (; i < n && IsDigit(s[i]); ++i) take(s[i]);
  if (i < n && s[i] == separator)
    for (++i; i < n && IsDigit(s[i]); ++i, ++d.FractionDigits) take(s[i]);
  if (i < n) {  // 'E' or 'e'
    ++i;
    d.NegativeExponent = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    for (; i < n; ++i)
      if (d.Exponent < kExponentCap) d.Exponent = d.Exponent * 10 + (s[i] - '0');
  }
  return d;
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

bool ExactDecimalValue(const TDecimalShape& d, Extended& value) {
  static constexpr Extended kPow10[] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  if (d.Significant > 19) return false;
  Extended magnitude = 0;
  if (d.Digits != 0) {
    // Both terms are far below the range of long long: the exponent is
    // capped, and the count of fraction digits is compared before it is used.
    if (d.FractionDigits > kExponentCap) return false;
    const long long k = (d.NegativeExponent ? -d.Exponent : d.Exponent) -
                        static_cast<long long>(d.FractionDigits);
    if (k < -27 || k > 27) return false;
    const auto p = static_cast<size_t>(k < 0 ? -k : k);
    magnitude = k >= 0 ? static_cast<Extended>(d.Digits) * kPow10[p]
                       : static_cast<Extended>(d.Digits) / kPow10[p];
  }
  value = d.Negative ? -magnitude : magnitude;
  return true;
}

Extended StrToFloat(std::string_view text, char separator) {
  Extended value;
  EConvertError::TReason reason;
  if (!TryStrToFloat(text, separator, value, reason)) throw EConvertError(reason, text);
  return value;
}

bool TryStrToFloat(std::string_view text, char separator, Extended& value,
                   EConvertError::TReason& reason) {
  TNumberParts parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: reason = EConvertError::TReason::Empty; return false;
    case TNumberSyntax::NotANumber: reason = EConvertError::TReason::NotANumber; return false;
    case TNumberSyntax::Number: break;
  }
  const std::string_view s = parts.Text;
  if (ExactDecimalValue(ScanDecimal(s, separator), value)) return true;

  std::string c_text(s);
  if (separator != '.')
    if (const size_t at = c_text.find(separator); at != std::string::npos) c_text[at] = '.';

  // strtold_l rounds correctly; ERANGE is also set for a denormal result, so
  // only an infinite result is out of range.
  value = strtold_l(c_text.c_str(), nullptr, CLocale());
  if (std::isinf(value)) {
    reason = EConvertError::TReason::OutOfRange;
    return false;
  }
  return true;
}
