// The exact filter's decision on enclosures of the ends, with exact integer
// signs where an enclosure cannot tell. Built with -frounding-math: it runs
// in upward rounding.
#include "exact/exact_filter_upward.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "exact/exact_filter_small.h"
#include "exact/exact_interval.h"
#include "exact/exact_wide_int.h"
#include "numbers/powers.h"

// The signs Decide (exact_decision.h) asks, each written as a product of
// differences of input ends, so that an enclosure of it is as narrow as the
// inputs' and its exact integer form has at most four factors. A sign is
// open where the enclosure holds zero and no exact integer form is there.

namespace {

using TVecN = std::array<int64_t, 3>;
using TVec128 = std::array<TInt128, 3>;

// 1 when the two decimals are certainly equal, 0 when certainly not, -1
// when their first 19 digits cannot tell.
int SameDecimal(const TShortDecimal& a, const TShortDecimal& b) {
  if (a.IsZero() || b.IsZero()) return a.IsZero() == b.IsZero() ? 1 : 0;
  if (a.Negative != b.Negative || a.Count != b.Count || a.Exponent != b.Exponent ||
      a.Lead != b.Lead)
    return 0;
  return a.IsShort() ? 1 : -1;
}

// The ends as integers, all scaled by one power of ten, when each is below
// 2^60 in magnitude: then every product the decision forms fits 256 bits.
bool ScaleToIntegers(const std::array<TShortDecimal, 12>& numbers, std::array<int64_t, 12>& n) {
  long long bottom = 0;
  bool any = false;
  for (const TShortDecimal& d : numbers) {
    if (d.IsZero()) continue;
    if (!d.IsShort()) return false;
    bottom = any ? std::min(bottom, d.Exponent) : d.Exponent;
    any = true;
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    const TShortDecimal& d = numbers[i];
    n[i] = 0;
    if (d.IsZero()) continue;
    const long long shift = d.Exponent - bottom;
    if (shift > 18) return false;
    const TUInt128 m = static_cast<TUInt128>(d.Lead) * kPowersOf10[static_cast<size_t>(shift)];
    if (m >= (static_cast<TUInt128>(1) << 60)) return false;
    n[i] = d.Negative ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
  }
  return true;
}
[[gnu::always_inline]] inline TInterval DotI(const TVecI& u, const TVecI& v) {
  return (u[0] * v[0] + u[1] * v[1]) + u[2] * v[2];
}

[[gnu::always_inline]] inline TVecI Cross(const TVecI& u, const TVecI& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

TInt128 DotN(const TVecN& u, const TVecN& v) {
  return static_cast<TInt128>(u[0]) * v[0] + static_cast<TInt128>(u[1]) * v[1] +
         static_cast<TInt128>(u[2]) * v[2];
}

TVec128 CrossN(const TVecN& u, const TVecN& v) {
  auto det = [](int64_t a, int64_t b, int64_t c, int64_t d) {
    return static_cast<TInt128>(a) * d - static_cast<TInt128>(b) * c;
  };
  return {det(u[1], u[2], v[1], v[2]), det(u[2], u[0], v[2], v[0]), det(u[0], u[1], v[0], v[1])};
}

TInt256 DotWide(const TVec128& u, const TVec128& v) {
  return WideProduct(u[0], v[0]) + WideProduct(u[1], v[1]) + WideProduct(u[2], v[2]);
}

TInt256 DotWide(const TVec128& u, const TVecN& v) {
  return WideProduct(u[0], v[0]) + WideProduct(u[1], v[1]) + WideProduct(u[2], v[2]);
}

// End i minus end j: its enclosure, and its exact scaled form when there is one.
struct TDiff {
  size_t I;
  size_t J;
  TVecI Bounds;
};

// Runs in upward rounding (see exact_interval.h): no call in here may rely
// on rounding to nearest.
class TUpwardSigns {
 public:
  explicit TUpwardSigns(const TFilterInput& in) : in_(in) {
    for (size_t i = 0; i < 12; ++i) {
      const TInterval e =
          in.Representable[i] ? PointInterval(in.Values[i]) : AroundInterval(in.Values[i]);
      ends_[i / 3][i % 3] = in.Scale == 1 ? e : TInterval{e.NegLo * in.Scale, e.Hi * in.Scale};
    }
  }

  int Same(size_t i, size_t j) const {
    const int zero = IsZero(i, j);
    return zero < 0 ? kSignOpen : zero;
  }
  int Parallel(TEnds u, TEnds v) {
    const TDiff a = Diff(u.I, u.J);
    const TDiff b = Diff(v.I, v.J);
    const TVecI x = Cross(a.Bounds, b.Bounds);
    if (u.I == kD1.I && u.J == kD1.J && v.I == kD2.I && v.J == kD2.J) {
      d1_ = a;
      d2_ = b;
      n_ = x;
    }
    const int parallel = AreParallel(a, b, x);
    return parallel < 0 ? kSignOpen : parallel;
  }
  int Dot(TEnds u, TEnds v) const {
    return OpenIfUnknown(SignOfDot(Diff(u.I, u.J), Diff(v.I, v.J)));
  }
  int Side() {
    w_ = Diff(kW.I, kW.J);
    // (d1 x d2) . w is the same with w taken from either end of the first
    // segment to either end of the second; the shortest of these keeps the
    // enclosure narrow where one end lies far from the rest.
    int side = SignOfTriple(n_, d1_, d2_, w_);
    for (const auto& [i, j] : {std::pair<size_t, size_t>{2, 1}, {3, 0}, {3, 1}})
      if (side == kSignUnknown) side = CertainSign(DotI(n_, Diff(i, j).Bounds));
    // And the same expanded along d1 or d2, where one of them is the long one.
    if (side == kSignUnknown) side = CertainSign(DotI(Cross(d2_.Bounds, w_.Bounds), d1_.Bounds));
    if (side == kSignUnknown) side = CertainSign(DotI(Cross(w_.Bounds, d1_.Bounds), d2_.Bounds));
    return OpenIfUnknown(side);
  }
  int SharedEnd() const {
    for (size_t i = 0; i < 2; ++i)
      for (size_t j = 2; j < 4; ++j)
        if (IsZero(i, j) == 1) return static_cast<int>(i);
    return -1;
  }
  int Place(int k) const {
    switch (k) {
      case 0: return OpenIfUnknown(SignOfQuadruple(w_, d2_, n_, d1_, d2_));
      case 1: return OpenIfUnknown(SignOfQuadruple(Diff(1, 2), d2_, n_, d1_, d2_));
      case 2: return OpenIfUnknown(SignOfQuadruple(w_, d1_, n_, d1_, d2_));
      default: return OpenIfUnknown(SignOfQuadruple(d1_, Diff(3, 0), n_, d1_, d2_));
    }
  }

  // The meeting point of lines that cross inside both segments, at no end,
  // enclosed as A1 + d1 t / nn; false where nn is not certainly positive.
  bool Crossing(TFiltered& out) const {
    const TInterval nn = DotI(n_, n_);
    if (CertainSign(nn) != 1) return false;
    const TInterval t = DivideByPositive(DotI(Cross(w_.Bounds, d2_.Bounds), n_), nn);
    if (!std::isfinite(t.NegLo) || !std::isfinite(t.Hi)) return false;
    for (size_t c = 0; c < 3; ++c) {
      const TInterval x = ends_[0][c] + d1_.Bounds[c] * t;
      out.Crossing[c] = {x.NegLo * in_.Unscale, x.Hi * in_.Unscale};
    }
    ZeroCrossingCoordinates(d1_, d2_, w_, out);
    return true;
  }

 private:
  static int OpenIfUnknown(int sign) { return sign == kSignUnknown ? kSignOpen : sign; }

  TDiff Diff(size_t i, size_t j) const {
    TDiff d{i, j, {}};
    for (size_t c = 0; c < 3; ++c)
      d.Bounds[c] = SameInput(3 * i + c, 3 * j + c) == 1 ? TInterval{} : ends_[i][c] - ends_[j][c];
    return d;
  }

  TVecN DiffN(const TDiff& d) const {
    TVecN r;
    for (size_t c = 0; c < 3; ++c) r[c] = scaled_[3 * d.I + c] - scaled_[3 * d.J + c];
    return r;
  }

  // 1 when end i equals end j, 0 when not, -1 when unknown.
  int IsZero(size_t i, size_t j) const {
    bool unknown = false;
    for (size_t c = 0; c < 3; ++c) {
      int same = SameInput(3 * i + c, 3 * j + c);
      if (same < 0) {
        const int s = CertainSign(ends_[i][c] - ends_[j][c]);
        same = s == kSignUnknown ? -1 : s == 0 ? 1 : 0;
      }
      if (same == 0) return 0;
      unknown = unknown || same < 0;
    }
    return unknown ? -1 : 1;
  }

  // 1 when u x v = 0, 0 when not, -1 when unknown; x encloses u x v.
  int AreParallel(const TDiff& u, const TDiff& v, const TVecI& x) const {
    bool zero = true;
    for (const TInterval& c : x) {
      const int s = CertainSign(c);
      if (s == 1 || s == -1) return 0;
      zero = zero && s == 0;
    }
    if (zero) return 1;
    if (IsZero(u.I, u.J) == 1 || IsZero(v.I, v.J) == 1) return 1;
    // The same difference of the same ends, or its reverse.
    if ((IsZero(u.I, v.I) == 1 && IsZero(u.J, v.J) == 1) ||
        (IsZero(u.I, v.J) == 1 && IsZero(u.J, v.I) == 1))
      return 1;
    if (!HasScaled()) return -1;
    const TVec128 n = CrossN(DiffN(u), DiffN(v));
    return n[0] == 0 && n[1] == 0 && n[2] == 0 ? 1 : 0;
  }

  // The sign of u . v.
  int SignOfDot(const TDiff& u, const TDiff& v) const {
    const int s = CertainSign(DotI(u.Bounds, v.Bounds));
    if (s != kSignUnknown || !HasScaled()) return s;
    return Sign(DotN(DiffN(u), DiffN(v)));
  }

  // The sign of (a x b) . c, given n = a x b's enclosure.
  int SignOfTriple(const TVecI& n, const TDiff& a, const TDiff& b, const TDiff& c) const {
    const int s = CertainSign(DotI(n, c.Bounds));
    if (s != kSignUnknown || !HasScaled()) return s;
    return Sign(DotWide(CrossN(DiffN(a), DiffN(b)), DiffN(c)));
  }

  // The sign of (a x b) . (c x d), given n = c x d's enclosure.
  int SignOfQuadruple(const TDiff& a, const TDiff& b, const TVecI& n, const TDiff& c,
                      const TDiff& d) const {
    const int s = CertainSign(DotI(Cross(a.Bounds, b.Bounds), n));
    if (s != kSignUnknown || !HasScaled()) return s;
    return Sign(DotWide(CrossN(DiffN(a), DiffN(b)), CrossN(DiffN(c), DiffN(d))));
  }

  // A coordinate of the meeting point that is exactly zero has an enclosure
  // about zero, which cannot tell how it prints: (A1 |n|^2 + d1 t) / |n|^2
  // is tested exactly where that numerator fits 256 bits.
  void ZeroCrossingCoordinates(const TDiff& d1, const TDiff& d2, const TDiff& w,
                               TFiltered& out) const {
    if (!HasScaled()) return;
    bool aboutZero = false;
    for (const TInterval& c : out.Crossing) aboutZero = aboutZero || CertainSign(c) == kSignUnknown;
    if (!aboutZero) return;
    for (const int64_t v : scaled_)
      if (v >= kNarrowScaled || v <= -kNarrowScaled) return;
    const TVecN d1n = DiffN(d1);
    const TVec128 n = CrossN(d1n, DiffN(d2));
    const TInt256 nn = DotWide(n, n);
    const TInt256 t = DotWide(CrossN(DiffN(w), DiffN(d2)), n);
    for (size_t c = 0; c < 3; ++c)
      if (Sign(nn * scaled_[c] + t * d1n[c]) == 0) out.Crossing[c] = TInterval{};
  }

  // Below this the meeting point's numerators fit 256 bits.
  static constexpr int64_t kNarrowScaled = int64_t{1} << 48;

  // SameDecimal for inputs (coordinates) k and l.
  int SameInput(size_t k, size_t l) const {
    if (in_.Numbers != nullptr) return SameDecimal((*in_.Numbers)[k], (*in_.Numbers)[l]);
    return (*in_.Texts)[k] == (*in_.Texts)[l] ? 1 : -1;
  }

  // The scaled integers, made the first time a sign needs them.
  bool HasScaled() const {
    if (hasScaled_ < 0)
      hasScaled_ = in_.Numbers != nullptr && ScaleToIntegers(*in_.Numbers, scaled_) ? 1 : 0;
    return hasScaled_ == 1;
  }

  const TFilterInput& in_;
  TVecI ends_[4];
  TDiff d1_;
  TDiff d2_;
  TDiff w_;
  TVecI n_;
  mutable int hasScaled_ = -1;
  mutable std::array<int64_t, 12> scaled_;
};

}  // namespace

INTERSECT3D_OPAQUE bool DecideUpward(const TFilterInput& in, TFiltered& out) {
  if (in.HasSmall) {
    DecideSmall(in, out);
    return true;
  }
  TUpwardSigns signs(in);
  if (!Decide(signs, out)) return false;
  return out.Kind != TIntersectionKind::Point || out.P >= 0 || signs.Crossing(out);
}
