// The exact filter's first try: the values as read, in rounding to nearest,
// each sign taken where the computed value exceeds a bound on its error.
// Built without -frounding-math: it runs in the default rounding, and checks
// that it does.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "exact/exact_filter.h"

// Why the bounds hold. u = 2^-64, the unit roundoff of the 64-bit
// significand. Every nonzero input x lies in [2^-4000, 2^4000], so its text's
// exact value is X = x (1 + e) with |e| <= u (a correct rounding, no
// denormal); a nonzero difference is at least 2^-4063, so no nonzero
// product of three of them, nor any sum of such, comes near underflow, and
// none near overflow: each operation gives x (1 + d), |d| <= u. A zero input counts
// only when its text is a zero.
//
// A component of n = d1 x d2 is a sum of monomials of degree 2 in the
// inputs; each computed monomial carries four rounding factors (two
// differences, the product, the subtraction) and two input factors, so the
// computed value is within (gamma_4 + 2.01u) P <= 6.01u P of the exact one,
// P being the same expression in |x| with every difference a sum. P is
// computed with four roundings of positive terms, so P <= P~ (1 + 4.01u), and
// 2^-61 P~ = 8u P~ exceeds the error. For (d1 x d2) . w the monomials have
// degree 3 and eight rounding factors (three differences, the product, the
// subtraction, the product with w, two additions): (gamma_8 + 3.01u) P <=
// 11.01u P, P <= P~ (1 + 8.01u), and 2^-60 P~ = 16u P~ exceeds it. A
// computed value beyond its bound has the exact value's sign, and that one
// is not zero. Scaling by a power of two is exact here.

namespace {

constexpr Extended kSmallest = 0x1p-4000L;
constexpr Extended kLargest = 0x1p4000L;

// The x87 control word as the process starts: rounding to nearest, 64-bit
// significands, every exception masked.
bool RoundsToNearestExtended() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return (word & 0x0F00U) == 0x0300U;
}

// No digit but 0 before the exponent: the text is an exact zero.
bool IsZeroText(std::string_view text) {
  for (const char c : text) {
    if (c == 'e' || c == 'E') return true;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

}  // namespace

bool TryExactAnswerByErrorBound(const std::array<std::string_view, 12>& texts,
                                const std::array<Extended, 12>& x, TExactAnswer& answer) {
  // Twelve texts of at most 64 characters whose values lie in this range
  // span no more than about 2500 decimal places: within the exact bound.
  for (size_t i = 0; i < 12; ++i) {
    if (texts[i].size() > 64) return false;
    const Extended a = std::fabs(x[i]);
    if (a == 0) {
      if (!IsZeroText(texts[i])) return false;
    } else if (!(a >= kSmallest && a <= kLargest)) {
      return false;
    }
  }
  if (!RoundsToNearestExtended()) return false;

  Extended d1[3], d2[3], w[3], p1[3], p2[3], pw[3];
  for (size_t c = 0; c < 3; ++c) {
    d1[c] = x[3 + c] - x[c];
    d2[c] = x[9 + c] - x[6 + c];
    w[c] = x[6 + c] - x[c];
    p1[c] = std::fabs(x[3 + c]) + std::fabs(x[c]);
    p2[c] = std::fabs(x[9 + c]) + std::fabs(x[6 + c]);
    pw[c] = std::fabs(x[6 + c]) + std::fabs(x[c]);
  }
  Extended n[3], pn[3];
  bool crossed = false;  // n certainly not zero: not parallel, neither segment a point
  for (size_t c = 0; c < 3; ++c) {
    const size_t a = (c + 1) % 3;
    const size_t b = (c + 2) % 3;
    n[c] = d1[a] * d2[b] - d1[b] * d2[a];
    pn[c] = p1[a] * p2[b] + p1[b] * p2[a];
    crossed = crossed || std::fabs(n[c]) > pn[c] * 0x1p-61L;
  }
  if (!crossed) return false;
  const Extended side = (n[0] * w[0] + n[1] * w[1]) + n[2] * w[2];
  const Extended bound = ((pn[0] * pw[0] + pn[1] * pw[1]) + pn[2] * pw[2]) * 0x1p-60L;
  if (!(std::fabs(side) > bound)) return false;
  // The lines are skew: the exact decision's answer whatever else holds.
  answer = TExactAnswer{};
  answer.Kind = TIntersectionKind::Empty;
  answer.Case = TIntersectionCase::Skew;
  return true;
}
