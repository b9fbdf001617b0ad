#include "exact/exact_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "exact/exact_intersection.h"
#include "exact/exact_interval.h"
#include "exact/exact_wide_int.h"
#include "numbers/powers.h"

// The decision is IntersectScaled's (exact_intersection.cpp), asked in the
// same order; each value it compares is written as a product of differences
// of input ends, so that an enclosure of it is as narrow as the inputs' and
// its exact integer form has at most four factors.

namespace {

using TVecI = std::array<TInterval, 3>;
using TVecN = std::array<int64_t, 3>;
using TVec128 = std::array<TInt128, 3>;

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

// The decision's inputs. Without Numbers, only the texts tell values
// apart: the same text is the same value, and no scaled integers are made.
struct TFilterInput {
  const std::array<TShortDecimal, 12>* Numbers = nullptr;
  const std::array<std::string_view, 12>* Texts = nullptr;
  std::array<Extended, 12> Values;
  std::array<bool, 12> Representable;
  // A power of two every end is multiplied by, and the meeting point
  // divided by again: the decision is the same for the scaled segments.
  Extended Scale = 1;
  Extended Unscale = 1;
  // Every end times 10^SmallPlaces, when each is an integer below 2^13: then
  // every product the decision forms fits 64 bits, and it is decided in
  // integers alone.
  std::array<int64_t, 12> Small;
  bool HasSmall = false;
  int SmallPlaces = 0;
};

// What the decision found: the kind and case, the points as input ends
// (indices 0..3) or, for a crossing point that is none, as enclosures.
struct TFiltered {
  TIntersectionKind Kind = TIntersectionKind::Empty;
  TIntersectionCase Case = TIntersectionCase::Skew;
  int P = -1;
  int Q = -1;
  TVecI Crossing;
};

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
    out.Case = TIntersectionCase::Collinear;
    if (order < 0) {
      out.Kind = TIntersectionKind::Empty;
    } else if (order == 0) {
      out.Kind = TIntersectionKind::Point;
      out.P = static_cast<int>(from);
    } else {
      out.Kind = TIntersectionKind::Segment;
      out.P = static_cast<int>(from);
      out.Q = static_cast<int>(to);
    }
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
    const TInterval scale =
        PointInterval(kExtendedPowersOf10[static_cast<size_t>(in_.SmallPlaces)]);
    for (size_t c = 0; c < 3; ++c) {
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
    out.Case = TIntersectionCase::Collinear;
    if (order < 0) {
      out.Kind = TIntersectionKind::Empty;
    } else if (order == 0) {
      out.Kind = TIntersectionKind::Point;
      out.P = static_cast<int>(from);
    } else {
      out.Kind = TIntersectionKind::Segment;
      out.P = static_cast<int>(from);
      out.Q = static_cast<int>(to);
    }
  }

  const TFilterInput& in_;
};

[[gnu::noipa]] bool DecideUpward(const TFilterInput& in, TFiltered& out) {
  if (in.HasSmall) {
    TSmallDecision(in).Decide(out);
    return true;
  }
  return TUpwardDecision(in).Decide(out);
}

// The 15-digit rounding of a decimal with these first 19 digits, ties to
// even; the digits beyond the 19th are not all zero when there are more.
TDecimal15 RoundDecimal(const TShortDecimal& d) {
  TDecimal15 out;
  if (d.IsZero()) return out;
  out.Negative = d.Negative;
  const long long kept = d.IsShort() ? d.Count : 19;
  uint64_t digits = d.Lead;
  long long exponent = d.Top() - 1;
  if (kept > 15) {
    const uint64_t unit = kPowersOf10[static_cast<size_t>(kept - 15)];
    const uint64_t rest = digits % unit;
    digits /= unit;
    const uint64_t half = unit / 2;
    if (rest > half || (rest == half && (!d.IsShort() || digits % 2 != 0))) ++digits;
    if (digits == kPowersOf10[15]) {
      digits = kPowersOf10[14];
      ++exponent;
    }
  } else {
    digits *= kPowersOf10[static_cast<size_t>(15 - kept)];
  }
  out.Exponent = static_cast<int>(exponent);
  for (int i = 14; i >= 0; --i, digits /= 10) out.Digits[i] = static_cast<char>('0' + digits % 10);
  out.Count = 15;
  while (out.Count > 1 && out.Digits[out.Count - 1] == '0') --out.Count;
  return out;
}

bool SameDigits(const TDecimal15& a, const TDecimal15& b) {
  if (a.Negative != b.Negative || a.Exponent != b.Exponent || a.Count != b.Count) return false;
  for (int i = 0; i < a.Count; ++i)
    if (a.Digits[i] != b.Digits[i]) return false;
  return true;
}

// The rounding every real in the enclosure has, when they all have one.
bool RoundEnclosure(const TInterval& x, TDecimal15& out) {
  const Extended lo = -x.NegLo;
  const Extended hi = x.Hi;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  if (lo == 0 && hi == 0) {
    out = TDecimal15{};
    return true;
  }
  if (!(lo > 0 || hi < 0)) return false;  // zero and non-zero values print apart
  out = RoundTo15Digits(lo);
  return lo == hi || SameDigits(out, RoundTo15Digits(hi));
}

// Runs the decision and rounds what it prints; number(k) gives input k read.
template <class Number>
bool Settle(TFilterInput& in, const Number& number, TExactAnswer& answer) {
  // Differences double a magnitude, and the decision multiplies four of
  // them: below 2^4000 nothing it forms overflows, so no bound is infinite.
  // Larger ends are scaled down to that; the smallest may then lose bits,
  // which the upward rounding of their bounds keeps enclosed.
  Extended largest = 0;
  for (const Extended v : in.Values) largest = std::max(largest, std::fabs(v));
  if (!std::isfinite(largest)) return false;
  if (largest > 0x1p4000L) {
    const int k = std::ilogb(largest) - 4000;
    in.Scale = std::ldexp(Extended{1}, -k);
    in.Unscale = std::ldexp(Extended{1}, k);
  }

  TFiltered found;
  const uint16_t saved = SetRoundingUpward();
  const bool settled = DecideUpward(in, found);
  RestoreRounding(saved);
  if (!settled) return false;

  answer = TExactAnswer{};
  answer.Kind = found.Kind;
  answer.Case = found.Case;
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TDecimalPoint{RoundDecimal(number(k)), RoundDecimal(number(k + 1)),
                         RoundDecimal(number(k + 2))};
  };
  if (found.Kind == TIntersectionKind::Empty) return true;
  if (found.P >= 0) {
    answer.P = end(found.P);
  } else if (!RoundEnclosure(found.Crossing[0], answer.P.X) ||
             !RoundEnclosure(found.Crossing[1], answer.P.Y) ||
             !RoundEnclosure(found.Crossing[2], answer.P.Z)) {
    return false;
  }
  if (found.Q >= 0) answer.Q = end(found.Q);
  return true;
}

// Whether the text is certainly within ExactIntersectTexts' bound without
// reading its digits: at most 64 characters and an exponent of at most 4000,
// if any, use no place beyond 4064 either side of the units, and twelve such
// span at most 8128 places. exact tells whether it names an extended value
// exactly: no exponent, and at most 19 digits D, f of them after the
// separator, with 5^f dividing D (D / 10^f is then D / 5^f times 2^-f).
struct TTextShape {
  bool Exact = false;
  bool Plain = false;  // [sign]digits[separator digits], at most 19 digits
  bool Negative = false;
  uint64_t Digits = 0;
  size_t Fraction = 0;  // digits after the separator
};

bool ClassifyText(std::string_view text, char separator, TTextShape& shape) {
  static_assert(2 * (4000 + 64) <= kExactPlaces);
  bool& exact = shape.Exact;
  exact = false;
  const size_t n = text.size();
  if (n > 64) return false;
  shape.Negative = n != 0 && text[0] == '-';
  size_t i = n != 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  uint64_t digits = 0;
  size_t count = 0;
  size_t fraction = 0;
  bool separated = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      ++count;
      fraction += separated ? 1 : 0;
    } else if (c == separator && !separated) {
      separated = true;
    } else {
      break;
    }
  }
  if (i == n) {
    shape.Plain = count != 0 && count <= 19;
    shape.Digits = digits;
    shape.Fraction = fraction;
    exact = shape.Plain && digits * kInversePow5[fraction] <= kMaxMultipleOf5[fraction];
    return true;
  }
  while (i < n && text[i] != 'e' && text[i] != 'E') ++i;
  if (i == n) return true;
  ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int exponent = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    exponent = exponent * 10 + (text[i] - '0');
    if (exponent > 4000) return false;
  }
  return true;
}

}  // namespace

bool TryExactAnswerByIntervals(const std::array<TShortDecimal, 12>& numbers,
                               const std::array<Extended, 12>& values, TExactAnswer& answer) {
  TFilterInput in;
  in.Numbers = &numbers;
  in.Values = values;
  for (size_t i = 0; i < 12; ++i) in.Representable[i] = IsRepresentable(numbers[i]);
  return Settle(
      in, [&](size_t k) -> const TShortDecimal& { return numbers[k]; }, answer);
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
    in.SmallPlaces = static_cast<int>(places);
  }
  return Settle(
      in,
      [&](size_t k) {
        TShortDecimal d;
        ReadShortDecimal(texts[k], separator, d);
        return d;
      },
      answer);
}
