// The exact filter's decision when every end is a small scaled integer: in
// 64-bit integers, with intervals only for a meeting point that is no end.
// Built with -frounding-math: it runs in upward rounding.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>

#include "exact/exact_filter_decision.h"
#include "exact/exact_interval.h"
#include "exact/exact_wide_int.h"
#include "numbers/powers.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

using TVecN = std::array<int64_t, 3>;

// The same decision on the small scaled integers: every sign exact, with no
// enclosure but for a meeting point that is not an end.
class TSmallDecision {
 public:
  explicit TSmallDecision(const TFilterInput& in) : in_(in) {}

  void Decide(TFiltered& out) const {
    using K = TIntersectionKind;
    using C = TIntersectionCase;
    const TVecN d1 = Diff(1, 0);
    const TVecN d2 = Diff(3, 2);
    const TVecN w = Diff(2, 0);
    if (IsZero(d1)) {
      out.Case = C::Collinear;
      const TVecN v = Diff(0, 2);
      const bool on = IsZero(d2)
                          ? IsZero(v)
                          : IsZero(Cross(v, d2)) && Dot(v, d2) >= 0 && Dot(Diff(3, 0), d2) >= 0;
      out.Kind = on ? K::Point : K::Empty;
      out.P = on ? 0 : -1;
      return;
    }
    const TVecN n = Cross(d1, d2);
    if (IsZero(n)) {
      if (IsZero(Cross(d1, w))) return CollinearOverlap(d1, out);
      out.Kind = K::Empty;
      out.Case = C::Parallel;
      return;
    }
    out.Kind = K::Empty;
    if (Dot(n, w) != 0) {
      out.Case = C::Skew;
      return;
    }
    out.Case = C::Crossing;
    const int64_t nn = Dot(n, n);
    const int64_t t = Dot(Cross(w, d2), n);
    const int64_t s = Dot(Cross(w, d1), n);
    if (t < 0 || t > nn || s < 0 || s > nn) return;
    out.Kind = K::Point;
    if (t == 0 || t == nn || s == 0 || s == nn) {
      out.P = t == 0 ? 0 : t == nn ? 1 : s == 0 ? 2 : 3;
      return;
    }
    // A1 + d1 t / nn, scaled back: t, nn and the integers are exact
    // extended values, so only the quotient and what follows round.
    const TInterval q = DivideByPositive(PointInterval(static_cast<Extended>(t)),
                                         PointInterval(static_cast<Extended>(nn)));
    const TInterval scale = PointInterval(in_.SmallScale);
    // t / nn in lowest terms: where its denominator divides d1's
    // coordinate, that coordinate times the scale is the integer Small + d1 t
    // / nn, of magnitude below 2^15 (as where segments of quarters cross at
    // quarters), and the point is that integer over the scale.
    const int64_t g = std::gcd(t, nn);
    const int64_t tReduced = t / g;
    const int64_t nnReduced = nn / g;
    for (size_t c = 0; c < 3; ++c) {
      if (d1[c] % nnReduced == 0) {
        const int64_t whole = in_.Small[c] + d1[c] / nnReduced * tReduced;
        out.Crossing[c] =
            whole == 0 ? TInterval{}
                       : DivideByPositive(PointInterval(static_cast<Extended>(whole)), scale);
        continue;
      }
      if (in_.WholeOnly) {
        out.Crossing[c] = {kNaN, kNaN};
        continue;
      }
      if (static_cast<TInt128>(in_.Small[c]) * nn + static_cast<TInt128>(d1[c]) * t == 0) {
        out.Crossing[c] = TInterval{};
        continue;
      }
      const TInterval x = PointInterval(static_cast<Extended>(in_.Small[c])) +
                          PointInterval(static_cast<Extended>(d1[c])) * q;
      out.Crossing[c] = DivideByPositive(x, scale);
    }
  }

 private:
  TVecN Diff(size_t i, size_t j) const {
    return {in_.Small[3 * i] - in_.Small[3 * j], in_.Small[3 * i + 1] - in_.Small[3 * j + 1],
            in_.Small[3 * i + 2] - in_.Small[3 * j + 2]};
  }
  static bool IsZero(const TVecN& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }
  static TVecN Cross(const TVecN& u, const TVecN& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  }
  static int64_t Dot(const TVecN& u, const TVecN& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  }

  // As TUpwardDecision::CollinearOverlap, each comparison exact.
  void CollinearOverlap(const TVecN& d1, TFiltered& out) const {
    auto compare = [&](size_t i, size_t j) {
      const int64_t v = Dot(Diff(i, j), d1);
      return v < 0 ? -1 : v > 0 ? 1 : 0;
    };
    const bool aFirst = compare(3, 2) >= 0;
    const size_t start2 = aFirst ? 2 : 3;
    const size_t end2 = aFirst ? 3 : 2;
    const size_t from = compare(start2, 0) > 0 ? start2 : 0;
    const size_t to = compare(1, end2) > 0 ? end2 : 1;
    const int order = compare(to, from);
    SetCollinearOverlap(order, from, to, out);
  }

  const TFilterInput& in_;
};

}  // namespace

void DecideSmall(const TFilterInput& in, TFiltered& out) { TSmallDecision(in).Decide(out); }
