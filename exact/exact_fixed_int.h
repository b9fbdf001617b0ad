// Signed integers of at most W 64-bit words, in sign and magnitude: the
// exact decision's number type for ends that are scaled decimals. Only the
// words in use are touched, so that the differences of short decimals
// multiply as two words, not W. The caller keeps every value within W words
// (its bounds are derived where it is used); nothing here checks them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "exact/exact_wide_int.h"

template <int W>
struct TFixedInt {
  uint64_t M[static_cast<std::size_t>(W)];  // magnitude, lowest word first; only [0, N) is read
  int N = 0;                                // words in use, M[N - 1] != 0; 0 for zero
  bool Negative = false;                    // never for zero

  TFixedInt() = default;
  TFixedInt(uint64_t magnitude, bool negative) {
    M[0] = magnitude;
    N = magnitude != 0 ? 1 : 0;
    Negative = negative && N != 0;
  }
  bool IsZero() const { return N == 0; }
};

namespace fixed_int_detail {

template <int W>
void Trim(TFixedInt<W>& a) {
  while (a.N > 0 && a.M[a.N - 1] == 0) --a.N;
  if (a.N == 0) a.Negative = false;
}

// -1, 0, 1 as |a| is below, equal to or above |b|.
template <int W>
int CompareMagnitude(const TFixedInt<W>& a, const TFixedInt<W>& b) {
  if (a.N != b.N) return a.N < b.N ? -1 : 1;
  for (int i = a.N - 1; i >= 0; --i)
    if (a.M[i] != b.M[i]) return a.M[i] < b.M[i] ? -1 : 1;
  return 0;
}

// |a| + |b| with the sign given.
template <int W>
TFixedInt<W> AddMagnitudes(const TFixedInt<W>& a, const TFixedInt<W>& b, bool negative) {
  const TFixedInt<W>& longer = a.N >= b.N ? a : b;
  const TFixedInt<W>& shorter = a.N >= b.N ? b : a;
  TFixedInt<W> r;
  TUInt128 carry = 0;
  int i = 0;
  for (; i < shorter.N; ++i) {
    const TUInt128 s = static_cast<TUInt128>(longer.M[i]) + shorter.M[i] + carry;
    r.M[i] = static_cast<uint64_t>(s);
    carry = s >> 64;
  }
  for (; i < longer.N; ++i) {
    const TUInt128 s = static_cast<TUInt128>(longer.M[i]) + carry;
    r.M[i] = static_cast<uint64_t>(s);
    carry = s >> 64;
  }
  r.N = longer.N;
  if (carry != 0) r.M[r.N++] = static_cast<uint64_t>(carry);
  r.Negative = negative && r.N != 0;
  return r;
}

// |a| - |b| for |a| >= |b|, with the sign given.
template <int W>
TFixedInt<W> SubtractMagnitudes(const TFixedInt<W>& a, const TFixedInt<W>& b, bool negative) {
  TFixedInt<W> r;
  uint64_t borrow = 0;
  int i = 0;
  for (; i < b.N; ++i) {
    const uint64_t x = a.M[i];
    const uint64_t y = b.M[i];
    r.M[i] = x - y - borrow;
    borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
  }
  for (; i < a.N; ++i) {
    const uint64_t x = a.M[i];
    r.M[i] = x - borrow;
    borrow = x < borrow ? 1 : 0;
  }
  r.N = a.N;
  r.Negative = negative;
  Trim(r);
  return r;
}

// Magnitudes of at most two words as one 128-bit value, and back.
template <int W>
TUInt128 Wide(const TFixedInt<W>& a) {
  return a.N == 0 ? 0 : a.N == 1 ? a.M[0] : static_cast<TUInt128>(a.M[1]) << 64 | a.M[0];
}
template <int W>
void SetWide(TFixedInt<W>& r, TUInt128 v, uint64_t carry, bool negative) {
  r.M[0] = static_cast<uint64_t>(v);
  r.M[1] = static_cast<uint64_t>(v >> 64);
  r.M[2] = carry;
  r.N = carry != 0 ? 3 : r.M[1] != 0 ? 2 : r.M[0] != 0 ? 1 : 0;
  r.Negative = negative && r.N != 0;
}

// a + b, where b's sign is taken as negated when flip.
template <int W>
TFixedInt<W> Add(const TFixedInt<W>& a, const TFixedInt<W>& b, bool flip) {
  const bool bNegative = b.Negative != flip;
  if (W >= 3 && a.N <= 2 && b.N <= 2) {
    // The differences and short products of the decision, in 128 bits.
    const TUInt128 x = Wide(a);
    const TUInt128 y = Wide(b);
    TFixedInt<W> r;
    if (a.Negative == bNegative) {
      const TUInt128 sum = x + y;
      SetWide(r, sum, sum < x ? 1 : 0, a.Negative);
    } else {
      SetWide(r, x >= y ? x - y : y - x, 0, x >= y ? a.Negative : bNegative);
    }
    return r;
  }
  if (a.Negative == bNegative) return AddMagnitudes(a, b, a.Negative);
  if (CompareMagnitude(a, b) >= 0) return SubtractMagnitudes(a, b, a.Negative);
  return SubtractMagnitudes(b, a, bNegative);
}

}  // namespace fixed_int_detail

template <int W>
TFixedInt<W> operator-(TFixedInt<W> a) {
  a.Negative = !a.Negative && a.N != 0;
  return a;
}

template <int W>
TFixedInt<W> operator+(const TFixedInt<W>& a, const TFixedInt<W>& b) {
  return fixed_int_detail::Add(a, b, false);
}

template <int W>
TFixedInt<W> operator-(const TFixedInt<W>& a, const TFixedInt<W>& b) {
  return fixed_int_detail::Add(a, b, true);
}

// For a product within W words: a.N + b.N <= W, or the top word zero.
template <int W>
TFixedInt<W> operator*(const TFixedInt<W>& a, const TFixedInt<W>& b) {
  TFixedInt<W> r;
  if (a.N == 0 || b.N == 0) return r;
  if (W >= 3 && a.N == 1 && b.N <= 2) {
    // A word times at most two: the differences' products, unrolled.
    const TUInt128 low = static_cast<TUInt128>(a.M[0]) * b.M[0];
    const TUInt128 high =
        b.N == 2 ? static_cast<TUInt128>(a.M[0]) * b.M[1] + (low >> 64) : low >> 64;
    fixed_int_detail::SetWide(r, high << 64 | static_cast<uint64_t>(low),
                              static_cast<uint64_t>(high >> 64), a.Negative != b.Negative);
    return r;
  }
  if (W >= 3 && b.N == 1 && a.N == 2) return b * a;
  const int n = a.N + b.N <= W ? a.N + b.N : W;
  for (int i = 0; i < n; ++i) r.M[i] = 0;
  for (int i = 0; i < a.N; ++i) {
    uint64_t carry = 0;
    const TUInt128 x = a.M[i];
    for (int j = 0; j < b.N && i + j < W; ++j) {
      const TUInt128 p = x * b.M[j] + r.M[i + j] + carry;
      r.M[i + j] = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    if (i + b.N < W) r.M[i + b.N] = carry;
  }
  r.N = n;
  r.Negative = a.Negative != b.Negative;
  fixed_int_detail::Trim(r);
  return r;
}

template <int W>
int SignOf(const TFixedInt<W>& a) {
  return a.N == 0 ? 0 : a.Negative ? -1 : 1;
}

inline int SignOf(int64_t a) { return a < 0 ? -1 : a > 0 ? 1 : 0; }

// -1, 0, 1 as a is below, equal to or above b.
template <int W>
int Compare(const TFixedInt<W>& a, const TFixedInt<W>& b) {
  if (a.Negative != b.Negative) return a.Negative ? -1 : 1;
  const int m = fixed_int_detail::CompareMagnitude(a, b);
  return a.Negative ? -m : m;
}

inline int Compare(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }
