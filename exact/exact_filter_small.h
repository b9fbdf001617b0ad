// The exact filter's decision when every end is a small scaled integer: in
// 64-bit integers, with intervals only for a meeting point that is no end.
// Inline, for the tries that run it (exact_filter_binary.cpp,
// exact_filter_upward.cpp), both built with -frounding-math; called in
// upward rounding from a function the caller cannot see through, or, with
// WholeOnly, in any rounding. Internal to the exact layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>

#include "exact/exact_filter_input.h"
#include "exact/exact_integer_signs.h"
#include "exact/exact_interval.h"
#include "exact/exact_wide_int.h"

namespace filter_small_detail {

inline constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// The crossing point of the decision on the small scaled integers, which
// is exact but for a meeting point that is not an end.
inline void SmallCrossing(const TFilterInput& in, TIntegerSigns<int64_t>& signs, TFiltered& out) {
  // t / nn, over one component of n (exact_integer_signs.h).
  const int64_t t = signs.Crossing().P;
  const int64_t nn = signs.Crossing().Q;
  const TIntegerVec<int64_t>& d1 = signs.D1();
  // A1 + d1 t / nn, scaled back: t, nn and the integers are exact
  // extended values, so only the quotient and what follows round.
  const TInterval q = DivideByPositive(PointInterval(static_cast<Extended>(t)),
                                       PointInterval(static_cast<Extended>(nn)));
  const TInterval scale = PointInterval(in.SmallScale);
  // t / nn in lowest terms: where its denominator divides d1's
  // coordinate, that coordinate times the scale is the integer Small + d1 t
  // / nn, of magnitude below 2^15 (as where segments of quarters cross at
  // quarters), and the point is that integer over the scale.
  const int64_t g = std::gcd(t, nn);
  const int64_t tReduced = t / g;
  const int64_t nnReduced = nn / g;
  for (size_t c = 0; c < 3; ++c) {
    if (d1[c] % nnReduced == 0) {
      const int64_t whole = in.Small[c] + d1[c] / nnReduced * tReduced;
      out.Crossing[c] = whole == 0
                            ? TInterval{}
                            : DivideByPositive(PointInterval(static_cast<Extended>(whole)), scale);
      continue;
    }
    if (in.WholeOnly) {
      out.Crossing[c] = {kNaN, kNaN};
      continue;
    }
    if (static_cast<TInt128>(in.Small[c]) * nn + static_cast<TInt128>(d1[c]) * t == 0) {
      out.Crossing[c] = TInterval{};
      continue;
    }
    const TInterval x = PointInterval(static_cast<Extended>(in.Small[c])) +
                        PointInterval(static_cast<Extended>(d1[c])) * q;
    out.Crossing[c] = DivideByPositive(x, scale);
  }
}

}  // namespace filter_small_detail

// The decision on in.Small, which must be there.
inline void DecideSmall(const TFilterInput& in, TFiltered& out) {
  // Ends below 2^13: differences below 2^14, n, t and s below 2^29, n . w
  // below 2^45; every product fits 64 bits.
  TIntegerSigns<int64_t> signs(in.Small);
  Decide(signs, out);
  if (out.Kind == TIntersectionKind::Point && out.P < 0)
    filter_small_detail::SmallCrossing(in, signs, out);
}
