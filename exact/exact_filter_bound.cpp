// The exact filter's first try: the values as read, in rounding to nearest,
// each sign taken where the computed value exceeds a bound on its error.
// Built without -frounding-math: it runs in the default rounding, and checks
// that it does; the x87 takes no part.
#include "exact/exact_filter_bound.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "exact/exact_text_shape.h"
#include "numbers/extended_bits.h"

// Why the bounds hold. The values are taken to doubles, whose SSE
// arithmetic is quicker than the x87's; u = 2^-53 is the unit roundoff of
// their 53-bit significand. Every nonzero value x lies in [2^-250, 2^250],
// so its text's exact value X and the double y nearest x differ by
// |X - x| + |x - y| <= 2^-64 |x| + 2^-53 |y| <= u' |y|, u' = 2^-53 + 2^-63
// = 1.001u (no denormal on the way). A nonzero difference is at least
// 2^-303, so no nonzero product of three of them, nor any sum of such,
// comes near underflow, and none near overflow: each operation gives
// r (1 + d), |d| <= u. A zero value counts only when its text is a zero.
//
// A component of n = d1 x d2 is a sum of monomials of degree 2 in the
// inputs; each computed monomial carries four rounding factors (two
// differences, the product, the subtraction) and two input factors, so the
// computed value is within (gamma_4 + 2.01u) P <= 6.02u P of the exact one,
// P being the same expression in |y| with every difference a sum. P is
// computed with four roundings of positive terms, so P <= P~ (1 + 4.01u), and
// 2^-50 P~ = 8u P~ exceeds the error. For (d1 x d2) . w the monomials have
// degree 3 and eight rounding factors (three differences, the product, the
// subtraction, the product with w, two additions): (gamma_8 + 3.01u) P <=
// 11.02u P, P <= P~ (1 + 8.01u), and 2^-49 P~ = 16u P~ exceeds it. A
// computed value beyond its bound has the exact value's sign, and that one
// is not zero. Scaling by a power of two is exact here.

namespace {

// The rounding of SSE arithmetic as the process starts: to nearest, with
// neither denormals flushed nor read as zero.
bool RoundsToNearest() {
  uint32_t sse;
  asm volatile("stmxcsr %0" : "=m"(sse));
  return (sse & 0xE040U) == 0;
}

// The double nearest v (ties to even), made from v's bits with no x87 load
// and store; false unless v is zero or in [2^-250, 2^250).
bool NearestDouble(const Extended& v, double& y, bool& zero) {
  const uint64_t significand = SignificandBits(v);
  const uint16_t signExponent = SignExponentBits(v);
  const uint64_t sign = static_cast<uint64_t>(signExponent >> 15) << 63;
  const int exponent = (signExponent & 0x7FFF) - 16383;
  zero = (signExponent & 0x7FFF) == 0 && significand == 0;
  uint64_t bits = sign;
  if (!zero) {
    if (significand >> 63 == 0 || exponent < -250 || exponent > 249) return false;
    // Ties to even: a rest of half rounds up only from an odd kept part. The
    // kept part's leading bit adds one to the exponent, and a carry out of
    // it (rounding up to the next power of two) one more, as it should.
    const uint64_t kept = significand >> 11;
    const uint64_t rest = significand & 0x7FF;
    const uint64_t rounded = kept + ((rest + (kept & 1)) > 0x400 ? 1 : 0);
    bits |= (static_cast<uint64_t>(exponent + 1022) << 52) + rounded;
  }
  std::memcpy(&y, &bits, sizeof y);
  return true;
}

}  // namespace

bool CertainlySkew(const std::array<std::string_view, 12>& texts, const TEndValues& x) {
  // Twelve texts of at most 64 characters whose values lie in this range
  // span a few hundred decimal places at most: within the exact bound.
  double y[12];
  for (size_t i = 0; i < 12; ++i) {
    bool zero;
    if (texts[i].size() > 64 || !NearestDouble(*x[i], y[i], zero)) return false;
    if (zero && !IsZeroText(texts[i])) return false;
  }
  if (!RoundsToNearest()) return false;

  double d1[3], d2[3], w[3], p1[3], p2[3], pw[3];
  for (size_t c = 0; c < 3; ++c) {
    d1[c] = y[3 + c] - y[c];
    d2[c] = y[9 + c] - y[6 + c];
    w[c] = y[6 + c] - y[c];
    p1[c] = std::fabs(y[3 + c]) + std::fabs(y[c]);
    p2[c] = std::fabs(y[9 + c]) + std::fabs(y[6 + c]);
    pw[c] = std::fabs(y[6 + c]) + std::fabs(y[c]);
  }
  double n[3], pn[3];
  bool crossed = false;  // n certainly not zero: not parallel, neither segment a point
  for (size_t c = 0; c < 3; ++c) {
    const size_t a = (c + 1) % 3;
    const size_t b = (c + 2) % 3;
    n[c] = d1[a] * d2[b] - d1[b] * d2[a];
    pn[c] = p1[a] * p2[b] + p1[b] * p2[a];
    crossed = crossed || std::fabs(n[c]) > pn[c] * 0x1p-50;
  }
  if (!crossed) return false;
  const double side = (n[0] * w[0] + n[1] * w[1]) + n[2] * w[2];
  const double bound = ((pn[0] * pw[0] + pn[1] * pw[1]) + pn[2] * pw[2]) * 0x1p-49;
  return std::fabs(side) > bound;
}

bool TryExactAnswerByErrorBound(const std::array<std::string_view, 12>& texts,
                                const TEndValues& values, TExactAnswer& answer) {
  if (!CertainlySkew(texts, values)) return false;
  // The lines are skew: the exact decision's answer whatever else holds.
  answer = TExactAnswer{};
  answer.Kind = TIntersectionKind::Empty;
  answer.Case = TIntersectionCase::Skew;
  return true;
}
