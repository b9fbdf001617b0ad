// Signed integers of 256 bits, only as wide as the exact signs of the
// filter's products need: sums and differences of products of two 128-bit
// values, held in two's complement.
#pragma once

#include <cstdint>

#include "numbers/int128.h"

struct TInt256 {
  uint64_t W[4] = {};  // lowest word first
};

// Adds word by word, with each carry in the upper half of a 128-bit sum. The carry out of the top
// word is dropped, so the true sum must fit in 256 signed bits.
inline TInt256 operator+(const TInt256& a, const TInt256& b) {
  TInt256 r;
  TUInt128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    const TUInt128 s = static_cast<TUInt128>(a.W[i]) + b.W[i] + carry;
    r.W[i] = static_cast<uint64_t>(s);
    carry = s >> 64;
  }
  return r;
}

// Inverts every word and adds one, the starting carry. For -1 all words invert to 0 and the result
// is 1.
inline TInt256 operator-(const TInt256& a) {
  TInt256 r;
  TUInt128 carry = 1;
  for (int i = 0; i < 4; ++i) {
    const TUInt128 s = static_cast<TUInt128>(~a.W[i]) + carry;
    r.W[i] = static_cast<uint64_t>(s);
    carry = s >> 64;
  }
  return r;
}

inline TInt256 operator-(const TInt256& a, const TInt256& b) { return a + -b; }

// a * b exactly, for |a|, |b| < 2^127.
inline TInt256 WideProduct(TInt128 a, TInt128 b) {
  const bool negative = (a < 0) != (b < 0);
  // Negated as unsigned, where wrapping is defined, to get the magnitude.
  const TUInt128 x = a < 0 ? -static_cast<TUInt128>(a) : static_cast<TUInt128>(a);
  const TUInt128 y = b < 0 ? -static_cast<TUInt128>(b) : static_cast<TUInt128>(b);
  const uint64_t x0 = static_cast<uint64_t>(x), x1 = static_cast<uint64_t>(x >> 64);
  const uint64_t y0 = static_cast<uint64_t>(y), y1 = static_cast<uint64_t>(y >> 64);
  const TUInt128 p00 = static_cast<TUInt128>(x0) * y0;
  const TUInt128 p01 = static_cast<TUInt128>(x0) * y1;
  const TUInt128 p10 = static_cast<TUInt128>(x1) * y0;
  const TUInt128 p11 = static_cast<TUInt128>(x1) * y1;
  TInt256 r;
  r.W[0] = static_cast<uint64_t>(p00);
  // Each column adds the low halves that land on it and the carry from below. Three terms under
  // 2^64 cannot overflow 128 bits; the excess goes up through mid >> 64.
  const TUInt128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
  r.W[1] = static_cast<uint64_t>(mid);
  const TUInt128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
  r.W[2] = static_cast<uint64_t>(high);
  r.W[3] = static_cast<uint64_t>((high >> 64) + (p11 >> 64));
  return negative ? -r : r;
}

// The top bit of the highest word is the sign; zero needs all four words to be zero.
inline int Sign(const TInt256& a) {
  if (static_cast<int64_t>(a.W[3]) < 0) return -1;
  return (a.W[0] | a.W[1] | a.W[2] | a.W[3]) != 0 ? 1 : 0;
}

inline int Sign(TInt128 a) { return a < 0 ? -1 : a > 0 ? 1 : 0; }

// a * b, for a product within 256 bits.
inline TInt256 operator*(const TInt256& a, int64_t b) {
  const bool negative = (static_cast<int64_t>(a.W[3]) < 0) != (b < 0);
  // The word products are unsigned, so they work on magnitudes and the sign is put back at the
  // end.
  const TInt256 x = static_cast<int64_t>(a.W[3]) < 0 ? -a : a;
  const uint64_t y = b < 0 ? -static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  TInt256 r;
  TUInt128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is (2^64 - 1) * 2^64, below 2^128.
    const TUInt128 p = static_cast<TUInt128>(x.W[i]) * y + carry;
    r.W[i] = static_cast<uint64_t>(p);
    carry = p >> 64;
  }
  return negative ? -r : r;
}
