// The exact decision on ends that are integers (the true ends times one
// positive scale), every sign exact: over 64-bit integers for ends below
// 2^13 (exact_filter_small.cpp), over TFixedInt for scaled decimals
// (exact_decimal_integers.cpp). The number type's operations must be exact
// for the magnitudes the caller admits. Internal to the exact layer.
#pragma once

#include <array>
#include <cstddef>

#include "exact/exact_filter_decision.h"
#include "exact/exact_fixed_int.h"
#include "kernel/intersection.h"

template <class T>
using TIntegerVec = std::array<T, 3>;

// For Crossing (whether or not the segments meet), the lines meet at
// A1 + d1 P / Q, Q > 0.
template <class T>
struct TIntegerCrossing {
  TIntegerVec<T> D1;
  T P;
  T Q;
};

// The decision in the rationals' order (exact_intersection.cpp): a point
// first segment, then collinear, parallel, skew, crossing. end(k) is
// coordinate k of the twelve ends in field order. Sets f's kind, case and
// ends, not its Crossing.
template <class T, class End>
void DecideOnIntegers(const End& end, TFiltered& f, TIntegerCrossing<T>& out) {
  using K = TIntersectionKind;
  using C = TIntersectionCase;
  auto diff = [&](size_t i, size_t j) {
    return TIntegerVec<T>{end(3 * i) - end(3 * j), end(3 * i + 1) - end(3 * j + 1),
                          end(3 * i + 2) - end(3 * j + 2)};
  };
  auto isZero = [](const TIntegerVec<T>& v) {
    return SignOf(v[0]) == 0 && SignOf(v[1]) == 0 && SignOf(v[2]) == 0;
  };
  auto cross = [](const TIntegerVec<T>& u, const TIntegerVec<T>& v) {
    return TIntegerVec<T>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                          u[0] * v[1] - u[1] * v[0]};
  };
  auto dot = [](const TIntegerVec<T>& u, const TIntegerVec<T>& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  };
  f.P = f.Q = -1;
  const TIntegerVec<T> d1 = diff(1, 0);
  const TIntegerVec<T> d2 = diff(3, 2);
  const TIntegerVec<T> w = diff(2, 0);
  if (isZero(d1)) {
    f.Case = C::Collinear;
    const TIntegerVec<T> v = diff(0, 2);
    const bool on = isZero(d2) ? isZero(v)
                               : isZero(cross(v, d2)) && SignOf(dot(v, d2)) >= 0 &&
                                     SignOf(dot(diff(3, 0), d2)) >= 0;
    f.Kind = on ? K::Point : K::Empty;
    f.P = on ? 0 : -1;
    return;
  }
  const TIntegerVec<T> n = cross(d1, d2);
  if (isZero(n)) {
    if (isZero(cross(d1, w))) {
      // Each end's place along d1, compared exactly.
      auto compare = [&](size_t i, size_t j) { return SignOf(dot(diff(i, j), d1)); };
      const bool aFirst = compare(3, 2) >= 0;
      const size_t start2 = aFirst ? 2 : 3;
      const size_t end2 = aFirst ? 3 : 2;
      const size_t from = compare(start2, 0) > 0 ? start2 : 0;
      const size_t to = compare(1, end2) > 0 ? end2 : 1;
      SetCollinearOverlap(compare(to, from), from, to, f);
      return;
    }
    f.Kind = K::Empty;
    f.Case = C::Parallel;
    return;
  }
  f.Kind = K::Empty;
  if (SignOf(dot(n, w)) != 0) {
    f.Case = C::Skew;
    return;
  }
  f.Case = C::Crossing;
  // A1 + t d1 = A2 + s d2 gives t n = w x d2 and s n = w x d1: the three
  // are normal to the plane the lines share, so t and s are ratios of one
  // component of each, where n's is not zero; its sign goes to the
  // numerators.
  size_t c = 0;
  while (SignOf(n[c]) == 0) ++c;
  const size_t a = (c + 1) % 3;
  const size_t b = (c + 2) % 3;
  const bool flip = SignOf(n[c]) < 0;
  out.D1 = d1;
  out.Q = flip ? -n[c] : n[c];
  out.P = flip ? w[b] * d2[a] - w[a] * d2[b] : w[a] * d2[b] - w[b] * d2[a];
  const T s = flip ? w[b] * d1[a] - w[a] * d1[b] : w[a] * d1[b] - w[b] * d1[a];
  const T& t = out.P;
  const T& q = out.Q;
  if (SignOf(t) < 0 || Compare(t, q) > 0 || SignOf(s) < 0 || Compare(s, q) > 0) return;
  f.Kind = K::Point;
  if (SignOf(t) == 0 || Compare(t, q) == 0 || SignOf(s) == 0 || Compare(s, q) == 0)
    f.P = SignOf(t) == 0 ? 0 : Compare(t, q) == 0 ? 1 : SignOf(s) == 0 ? 2 : 3;
}
