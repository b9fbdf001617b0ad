// The exact filter's decision on enclosures of the ends, with exact integer
// signs where an enclosure cannot tell. Built with -frounding-math: it runs
// in upward rounding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "exact/exact_filter_decision.h"
#include "exact/exact_interval.h"
#include "exact/exact_wide_int.h"
#include "numbers/powers.h"

// The decision is IntersectScaled's (exact_intersection.cpp), asked in the
// same order; each value it compares is written as a product of differences
// of input ends, so that an enclosure of it is as narrow as the inputs' and
// its exact integer form has at most four factors.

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
[[gnu::always_inline]] inline TInterval Dot(const TVecI& u, const TVecI& v) {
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
class TUpwardDecision {
 public:
  explicit TUpwardDecision(const TFilterInput& in) : in_(in) {
    for (size_t i = 0; i < 12; ++i) {
      const TInterval e =
          in.Representable[i] ? PointInterval(in.Values[i]) : AroundInterval(in.Values[i]);
      ends_[i / 3][i % 3] = in.Scale == 1 ? e : TInterval{e.NegLo * in.Scale, e.Hi * in.Scale};
    }
  }

  // False where a sign stays unknown.
  bool Decide(TFiltered& out) {
    using K = TIntersectionKind;
    using C = TIntersectionCase;
    const TDiff d1 = Diff(1, 0);
    const TDiff d2 = Diff(3, 2);
    const TDiff w = Diff(2, 0);
    int zero = IsZero(1, 0);
    if (zero < 0) return false;
    if (zero == 1) return PointOnSegment(out);
    const TVecI n = Cross(d1.Bounds, d2.Bounds);
    const int parallel = AreParallel(d1, d2, n);
    if (parallel < 0) return false;
    if (parallel == 1) {
      const int collinear = AreParallel(d1, w, Cross(d1.Bounds, w.Bounds));
      if (collinear < 0) return false;
      if (collinear == 1) return CollinearOverlap(out);
      out.Kind = K::Empty;
      out.Case = C::Parallel;
      return true;
    }
    // (d1 x d2) . w is the same with w taken from either end of the first
    // segment to either end of the second; the shortest of these keeps the
    // enclosure narrow where one end lies far from the rest.
    int side = SignOfTriple(n, d1, d2, w);
    for (const auto& [i, j] : {std::pair<size_t, size_t>{2, 1}, {3, 0}, {3, 1}})
      if (side == kSignUnknown) side = CertainSign(Dot(n, Diff(i, j).Bounds));
    // And the same expanded along d1 or d2, where one of them is the long one.
    if (side == kSignUnknown) side = CertainSign(Dot(Cross(d2.Bounds, w.Bounds), d1.Bounds));
    if (side == kSignUnknown) side = CertainSign(Dot(Cross(w.Bounds, d1.Bounds), d2.Bounds));
    if (side == kSignUnknown) return false;
    if (side != 0) {
      out.Kind = K::Empty;
      out.Case = C::Skew;
      return true;
    }
    // t and s as IntersectScaled forms them, and nn - t, nn - s, each over
    // |n|^2: A1 + t d1 = A2 + s d2 is the meeting point.
    out.Case = C::Crossing;
    out.Kind = K::Empty;
    // Lines that cross meet once: at an end the two segments share.
    for (size_t i = 0; i < 2; ++i)
      for (size_t j = 2; j < 4; ++j)
        if (IsZero(i, j) == 1) {
          out.Kind = K::Point;
          out.P = static_cast<int>(i);
          return true;
        }
    const TDiff e12 = Diff(1, 2);
    const TDiff e30 = Diff(3, 0);
    const int signs[4] = {SignOfQuadruple(w, d2, n, d1, d2), SignOfQuadruple(e12, d2, n, d1, d2),
                          SignOfQuadruple(w, d1, n, d1, d2), SignOfQuadruple(d1, e30, n, d1, d2)};
    bool unknown = false;
    for (const int s : signs) {
      if (s == -1) return true;
      unknown = unknown || s == kSignUnknown;
    }
    if (unknown) return false;
    out.Kind = K::Point;
    // Where the meeting point is an end, that end, exactly.
    static constexpr int kEndAtZero[4] = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k)
      if (signs[k] == 0) {
        out.P = kEndAtZero[k];
        return true;
      }
    const TInterval nn = Dot(n, n);
    if (CertainSign(nn) != 1) return false;
    const TInterval t = DivideByPositive(Dot(Cross(w.Bounds, d2.Bounds), n), nn);
    if (!std::isfinite(t.NegLo) || !std::isfinite(t.Hi)) return false;
    for (size_t c = 0; c < 3; ++c) {
      const TInterval x = ends_[0][c] + d1.Bounds[c] * t;
      out.Crossing[c] = {x.NegLo * in_.Unscale, x.Hi * in_.Unscale};
    }
    ZeroCrossingCoordinates(d1, d2, w, out);
    return true;
  }

 private:
  TDiff Diff(size_t i, size_t j) const {
    TDiff d{i, j, {}};
    for (size_t c = 0; c < 3; ++c)
      d.Bounds[c] = Same(3 * i + c, 3 * j + c) == 1 ? TInterval{} : ends_[i][c] - ends_[j][c];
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
      int same = Same(3 * i + c, 3 * j + c);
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
    const int s = CertainSign(Dot(u.Bounds, v.Bounds));
    if (s != kSignUnknown || !HasScaled()) return s;
    return Sign(DotN(DiffN(u), DiffN(v)));
  }

  // The sign of (a x b) . c, given n = a x b's enclosure.
  int SignOfTriple(const TVecI& n, const TDiff& a, const TDiff& b, const TDiff& c) const {
    const int s = CertainSign(Dot(n, c.Bounds));
    if (s != kSignUnknown || !HasScaled()) return s;
    return Sign(DotWide(CrossN(DiffN(a), DiffN(b)), DiffN(c)));
  }

  // The sign of (a x b) . (c x d), given n = c x d's enclosure.
  int SignOfQuadruple(const TDiff& a, const TDiff& b, const TVecI& n, const TDiff& c,
                      const TDiff& d) const {
    const int s = CertainSign(Dot(Cross(a.Bounds, b.Bounds), n));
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

  // A zero-length first segment at A1 against the second.
  bool PointOnSegment(TFiltered& out) const {
    out.Case = TIntersectionCase::Collinear;
    out.Kind = TIntersectionKind::Empty;
    const int zero2 = IsZero(3, 2);
    if (zero2 < 0) return false;
    int on;
    if (zero2 == 1) {
      on = IsZero(0, 2);
    } else {
      // A1 - A2 parallel to d2, with 0 <= (A1 - A2) . d2 <= d2 . d2.
      const TDiff v = Diff(0, 2);
      const TDiff d2 = Diff(3, 2);
      on = AreParallel(v, d2, Cross(v.Bounds, d2.Bounds));
      if (on == 1) {
        const int along = SignOfDot(v, d2);
        if (along == kSignUnknown) return false;
        if (along < 0) {
          on = 0;
        } else {
          const int beyond = SignOfDot(Diff(3, 0), d2);  // d2 . d2 - along
          if (beyond == kSignUnknown) return false;
          on = beyond >= 0 ? 1 : 0;
        }
      }
    }
    if (on < 0) return false;
    if (on == 1) {
      out.Kind = TIntersectionKind::Point;
      out.P = 0;
    }
    return true;
  }

  // Both on the line through A1 along d1 != 0: each end's parameter along
  // d1 compared by the sign of (end - other end) . d1.
  bool CollinearOverlap(TFiltered& out) const {
    const TDiff d1 = Diff(1, 0);
    auto compare = [&](size_t i, size_t j) {
      return SignOfDot(Diff(i, j), d1);
    };  // param i - param j
    const int ab = compare(3, 2);
    if (ab == kSignUnknown) return false;
    const bool aFirst = ab >= 0;
    const size_t start2 = aFirst ? 2 : 3;
    const size_t end2 = aFirst ? 3 : 2;
    const int fromSign = compare(start2, 0);
    const int toSign = compare(1, end2);
    if (fromSign == kSignUnknown || toSign == kSignUnknown) return false;
    const size_t from = fromSign > 0 ? start2 : 0;
    const size_t to = toSign > 0 ? end2 : 1;
    const int order = compare(to, from);  // the reverse of cmp(lo, hi)
    if (order == kSignUnknown) return false;
    SetCollinearOverlap(order, from, to, out);
    return true;
  }

  // SameDecimal for inputs k and l.
  int Same(size_t k, size_t l) const {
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
  mutable int hasScaled_ = -1;
  mutable std::array<int64_t, 12> scaled_;
};

}  // namespace

// Clang has no noipa; optnone with noinline keeps it as opaque to its caller.
#if defined(__clang__)
#define INTERSECT3D_OPAQUE __attribute__((noinline, optnone))
#else
#define INTERSECT3D_OPAQUE [[gnu::noipa]]
#endif

INTERSECT3D_OPAQUE bool DecideUpward(const TFilterInput& in, TFiltered& out) {
  if (in.HasSmall) {
    DecideSmall(in, out);
    return true;
  }
  return TUpwardDecision(in).Decide(out);
}
