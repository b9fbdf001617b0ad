/*
 * Turns number texts into exact integers with a power-of-ten exponent. FindDigits locates the
 * significant digits, ReadExactDecimal converts them, and ReadExactLine does so for twelve texts
 * while tracking the highest and lowest decimal places used. Limits on digits are checked per
 * number before conversion, and the limit on the span once all twelve are read.
 */
#include "exact/exact_line.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "exact/exact_digit_run.h"
#include "exact/exact_intersection.h"

static_assert(sizeof(unsigned long) == 8, "GMP's word functions take 64-bit values here");

bool ReadExactDecimal(std::string_view text, char separator, long long maxDigits,
                      TExactDecimal& out) {
  exact_digit_run_detail::TDigitRun run;
  exact_digit_run_detail::FindDigits(text, separator, run);
  out = TExactDecimal{};
  if (run.Count == 0) return true;
  out.Count = run.Count;
  out.Exponent = run.Exponent;
  if (out.Count > maxDigits) return false;

  // Nineteen digits always fit: 9999999999999999999 is below 2^64, about 1.8e19. Longer runs go
  // through a string.
  if (out.Count <= 19) {
    unsigned long long n = 0;
    for (size_t i = run.First; i <= run.Last; ++i)
      n = n * 10 + static_cast<unsigned>(run.At(i) - '0');
    out.Digits = static_cast<unsigned long>(n);
  } else {
    std::string digits;
    digits.reserve(static_cast<size_t>(out.Count));
    for (size_t i = run.First; i <= run.Last; ++i) digits += run.At(i);
    out.Digits.set_str(digits, 10);
  }
  if (run.Parts.Negative) out.Digits = -out.Digits;
  return true;
}

TExactLine ReadExactLine(const std::array<std::string_view, 12>& texts, char separator) {
  // The units place counts as used: a line of numbers far from it is as
  // costly as one that spans the distance.
  TExactLine line;
  long long top = 1;
  long long bottom = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    TExactDecimal& d = line.Numbers[i];
    if (!ReadExactDecimal(texts[i], separator, kExactPlaces, d))
      throw EExactLimit(EExactLimit::TReason::Digits, static_cast<int>(i), d.Count);
    // A zero uses no place, so its exponent must not widen the span.
    if (d.IsZero()) continue;
    top = std::max(top, d.Top());
    bottom = std::min(bottom, d.Exponent);
  }
  // The span belongs to the whole line, hence index -1 instead of a field.
  if (top - bottom > kExactPlaces)
    throw EExactLimit(EExactLimit::TReason::Places, -1, top - bottom);
  // Never above 0: an Exponent of 2 leaves it at 0.
  line.Bottom = bottom;
  return line;
}
