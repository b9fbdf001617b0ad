// The exact decision's signs on ends that are integers (the true ends times
// one positive scale), every sign exact: over 64-bit integers for ends below
// 2^13 (exact_filter_small.cpp), over TFixedInt for scaled decimals
// (exact_decimal_integers.cpp), over GMP's integers for any other line
// (exact_intersection.cpp). The number type's operations must be exact for
// the magnitudes the caller admits; SignOf and Compare are found for it as
// for int64_t. Internal to the exact layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "exact/exact_decision.h"
#include "exact/exact_fixed_int.h"

template <class T>
using TIntegerVec = std::array<T, 3>;

// For Crossing (whether or not the segments meet), the lines meet at
// A1 + d1 P / Q, Q > 0: t and nn both over one component of n.
template <class T>
struct TIntegerCrossing {
  T P;
  T Q;
};

// ends: the twelve coordinates in field order, held by the caller. The
// differences and n are made where they stay, as the decision asks for
// them on almost every line: no vector of wide integers is copied.
template <class T>
class TIntegerSigns {
 public:
  explicit TIntegerSigns(const std::array<T, 12>& ends)
      : e_(ends), d1_(Diff(kD1)), d2_(Diff(kD2)), w_(Diff(kW)), n_(Cross(d1_, d2_)) {}

  int Same(std::size_t i, std::size_t j) const {
    // A zero-length segment: its difference is made already.
    if (i == kD1.I && j == kD1.J) return IsZero(d1_) ? 1 : 0;
    if (i == kD2.I && j == kD2.J) return IsZero(d2_) ? 1 : 0;
    for (std::size_t c = 0; c < 3; ++c)
      if (Compare(e_[3 * i + c], e_[3 * j + c]) != 0) return 0;
    return 1;
  }
  int Parallel(TEnds u, TEnds v) const {
    if (Is(u, kD1) && Is(v, kD2)) return IsZero(n_) ? 1 : 0;
    TIntegerVec<T> a;
    TIntegerVec<T> b;
    return IsZero(Cross(DiffOf(u, a), DiffOf(v, b))) ? 1 : 0;
  }
  int Dot(TEnds u, TEnds v) const {
    TIntegerVec<T> a;
    TIntegerVec<T> b;
    return SignOf(DotOf(DiffOf(u, a), DiffOf(v, b)));
  }
  int Side() const { return SignOf(DotOf(n_, w_)); }
  static int SharedEnd() { return -1; }
  int Place(int k) {
    if (k == 0) MakeCrossing();
    switch (k) {
      case 0: return SignOf(crossing_.P);
      case 1: return Compare(crossing_.Q, crossing_.P);
      case 2: return SignOf(s_);
      default: return Compare(crossing_.Q, s_);
    }
  }

  const TIntegerVec<T>& D1() const { return d1_; }
  // After Side() said 0.
  const TIntegerCrossing<T>& Crossing() {
    if (!hasCrossing_) MakeCrossing();
    return crossing_;
  }

 private:
  TIntegerVec<T> Diff(TEnds d) const {
    return {e_[3 * d.I] - e_[3 * d.J], e_[3 * d.I + 1] - e_[3 * d.J + 1],
            e_[3 * d.I + 2] - e_[3 * d.J + 2]};
  }
  static bool Is(TEnds a, TEnds b) { return a.I == b.I && a.J == b.J; }
  // d as kept, or made in scratch.
  const TIntegerVec<T>& DiffOf(TEnds d, TIntegerVec<T>& scratch) const {
    if (Is(d, kD1)) return d1_;
    if (Is(d, kD2)) return d2_;
    if (Is(d, kW)) return w_;
    for (std::size_t c = 0; c < 3; ++c) scratch[c] = e_[3 * d.I + c] - e_[3 * d.J + c];
    return scratch;
  }
  static bool IsZero(const TIntegerVec<T>& v) {
    return SignOf(v[0]) == 0 && SignOf(v[1]) == 0 && SignOf(v[2]) == 0;
  }
  static TIntegerVec<T> Cross(const TIntegerVec<T>& u, const TIntegerVec<T>& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  }
  static T DotOf(const TIntegerVec<T>& u, const TIntegerVec<T>& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  }

  // t n = w x d2 and s n = w x d1: the three are normal to the plane the
  // lines share, so t and s are ratios of one component of each, where n's
  // is not zero; its sign goes to the numerators. The same rationals as
  // over nn = n . n, in fewer products.
  void MakeCrossing() {
    std::size_t c = 0;
    while (SignOf(n_[c]) == 0) ++c;
    const std::size_t a = (c + 1) % 3;
    const std::size_t b = (c + 2) % 3;
    if (SignOf(n_[c]) < 0) {
      crossing_.Q = -n_[c];
      crossing_.P = w_[b] * d2_[a] - w_[a] * d2_[b];
      s_ = w_[b] * d1_[a] - w_[a] * d1_[b];
    } else {
      crossing_.Q = n_[c];
      crossing_.P = w_[a] * d2_[b] - w_[b] * d2_[a];
      s_ = w_[a] * d1_[b] - w_[b] * d1_[a];
    }
    hasCrossing_ = true;
  }

  const std::array<T, 12>& e_;
  const TIntegerVec<T> d1_;
  const TIntegerVec<T> d2_;
  const TIntegerVec<T> w_;
  const TIntegerVec<T> n_;
  TIntegerCrossing<T> crossing_;
  T s_;
  bool hasCrossing_ = false;
};
