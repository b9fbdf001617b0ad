// The exact filter's tries on enclosures: reads the inputs (decimals or
// texts), runs the decision in upward rounding and rounds what it prints.
// Built with -frounding-math, as the decision it calls.
#include "exact/exact_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "exact/exact_filter_input.h"
#include "exact/exact_filter_upward.h"
#include "exact/exact_interval.h"
#include "exact/exact_text_shape.h"
#include "exact/exact_wide_int.h"
#include "numbers/decimal_digits.h"
#include "numbers/extended_bits.h"
#include "numbers/powers.h"

namespace {

// Whether the extended value nearest the decimal is the decimal itself:
// Lead * 10^Exponent within 64 significant bits.
bool IsRepresentable(const TShortDecimal& d) {
  if (d.IsZero()) return true;
  if (!d.IsShort()) return false;
  if (d.Exponent >= 0)
    return d.Exponent <= 27 &&
           (static_cast<TUInt128>(d.Lead) * kPowersOf5[static_cast<size_t>(d.Exponent)]) >> 64 == 0;
  if (d.Exponent < -27) return false;
  const auto j = static_cast<size_t>(-d.Exponent);
  return d.Lead * kInversePow5[j] <= kMaxMultipleOf5[j];
}
// Ends beyond 2^4000 scaled down to it; false when one is not finite.
bool ScaleDown(TFilterInput& in) {
  Extended largest = 0;
  for (const Extended v : in.Values) largest = std::max(largest, std::fabs(v));
  if (!std::isfinite(largest)) return false;
  if (largest > 0x1p4000L) {
    const int k = std::ilogb(largest) - 4000;
    in.Scale = std::ldexp(Extended{1}, -k);
    in.Unscale = std::ldexp(Extended{1}, k);
  }
  return true;
}

// Runs the decision; false where it cannot settle the line.
bool Decide(TFilterInput& in, TFiltered& found) {
  // Differences double a magnitude, and the decision multiplies four of
  // them: below 2^4000 nothing it forms overflows, so no bound is infinite.
  // Larger ends are scaled down to that; the smallest may then lose bits,
  // which the upward rounding of their bounds keeps enclosed.
  // The exponents read from the bits: quicker than the x87's compares.
  // Small scaled integers come from ends far inside the range.
  if (!in.HasSmall) {
    unsigned top = 0;
    for (const Extended& v : in.Values) top = std::max(top, ExponentBits(v));
    if (top >= kExponentBias + 4000 && !ScaleDown(in)) return false;
  }
  const uint16_t saved = SetRoundingUpward();
  const bool settled = DecideUpward(in, found);
  RestoreRounding(saved);
  return settled;
}

// Runs the decision and rounds what it prints; digits(k) gives input k's
// 15-digit rounding.
template <class Digits>
bool Settle(TFilterInput& in, const Digits& digits, TExactAnswer& answer) {
  TFiltered found;
  return Decide(in, found) && AnswerOfFound(found, digits, answer);
}

}  // namespace

bool TryExactAnswerByIntervals(const std::array<TShortDecimal, 12>& numbers,
                               const std::array<Extended, 12>& values, TExactAnswer& answer) {
  TFilterInput in;
  in.Numbers = &numbers;
  in.Values = values;
  for (size_t i = 0; i < 12; ++i) in.Representable[i] = IsRepresentable(numbers[i]);
  return Settle(
      in, [&](size_t k) { return RoundDecimal(numbers[k]); }, answer);
}

bool TryExactAnswerFromTexts(const std::array<std::string_view, 12>& texts, char separator,
                             const std::array<Extended, 12>& values, TExactAnswer& answer) {
  TFilterInput in;
  in.Texts = &texts;
  in.Values = values;
  std::array<TTextShape, 12> shapes;
  bool plain = true;
  size_t places = 0;
  for (size_t i = 0; i < 12; ++i) {
    if (!ClassifyText(texts[i], separator, shapes[i])) return false;
    in.Representable[i] = shapes[i].Exact;
    plain = plain && shapes[i].Plain;
    places = std::max(places, shapes[i].Fraction);
  }
  if (plain) {
    // Every text times 10^places, if each stays below 2^13.
    constexpr uint64_t kSmall = 1U << 13;
    in.HasSmall = true;
    for (size_t i = 0; i < 12 && in.HasSmall; ++i) {
      const uint64_t digits = shapes[i].Digits;
      const size_t shift = places - shapes[i].Fraction;
      const uint64_t m = digits < kSmall && shift < 4 ? digits * kPowersOf10[shift] : kSmall;
      in.HasSmall = digits == 0 || m < kSmall;
      in.Small[i] = shapes[i].Negative ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    }
    in.SmallScale = kExtendedPowersOf10[places];
  }
  return Settle(
      in,
      [&](size_t k) {
        TShortDecimal d;
        ReadShortDecimal(texts[k], separator, d);
        return RoundDecimal(d);
      },
      answer);
}

bool TryExactAnswerByEnclosures(const std::array<TShortDecimal, 12>& numbers,
                                const std::array<std::string_view, 12>& texts, char separator,
                                const std::array<Extended, 12>& values, TExactAnswer& answer) {
  return TryExactAnswerFromTexts(texts, separator, values, answer) ||
         TryExactAnswerByIntervals(numbers, values, answer);
}
