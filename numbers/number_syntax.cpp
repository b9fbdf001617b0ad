/*
 * Splits a number text into views of its sign, whole, fraction and exponent parts in one
 * left-to-right pass over the trimmed text, converting nothing.
 */
#include "numbers/number_syntax.h"

#include "numbers/blanks.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

TNumberSyntax SplitNumberText(std::string_view text, char separator, TNumberParts& parts) {
  const std::string_view s = TrimBlanks(text);
  if (s.empty()) return TNumberSyntax::Empty;
  TNumberParts p;
  p.Text = s;
  size_t i = 0;
  const size_t n = s.size();
  // start is a copy of i from before the loop moves it, so the view spans just the digits passed,
  // perhaps none.
  auto digitsFrom = [&](size_t start) {
    while (i < n && IsDigit(s[i])) ++i;
    return s.substr(start, i - start);
  };
  if (s[i] == '+' || s[i] == '-') p.Negative = s[i++] == '-';
  p.Whole = digitsFrom(i);
  if (i < n && s[i] == separator) {
    ++i;
    p.Fraction = digitsFrom(i);
  }
  // With '.' as separator, "5." and ".5" pass but "+." does not.
  if (p.Whole.empty() && p.Fraction.empty()) return TNumberSyntax::NotANumber;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) p.NegativeExponent = s[i++] == '-';
    p.Exponent = digitsFrom(i);
    if (p.Exponent.empty()) return TNumberSyntax::NotANumber;
  }
  if (i != n) return TNumberSyntax::NotANumber;
  // Assigned only here, so a refused text leaves the caller's parts untouched.
  parts = p;
  return TNumberSyntax::Number;
}
