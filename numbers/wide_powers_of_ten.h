// The powers of ten far beyond 10^27 that the decimal reading's and the
// printing's 128-bit products need: 10^(28i) = (High x 2^64 + Low + d) x
// 2^Exponent with 0 <= d < 1 and High's top bit set. Every 28th power only:
// one exact power of five more (5^j < 2^63 for j <= 27) reaches each power
// between.
#pragma once

#include <cstdint>

#include "numbers/int128.h"
#include "numbers/powers.h"

struct TWidePower {
  uint64_t High;
  uint64_t Low;
  int Exponent;
};

// From 10^-5012 to 10^4956: enough for 38 digits at any magnitude between
// half the smallest denormal and beyond the largest finite value, and for
// 21 digits of the smallest denormal.
inline constexpr int kWidePowerFirst = -179;
inline constexpr int kWidePowerLast = 177;

// At [i - kWidePowerFirst], 10^(28i): a literal table, which a test derives
// again exactly.
extern const TWidePower kWidePowersOf10[kWidePowerLast - kWidePowerFirst + 1];

// 10^k = (Value + e) x 2^Exponent with 0 <= e < 3 and Value's top bit set,
// for -5012 <= k <= 4983: the table's power times 5^j, cut to its top 128
// bits. Each of the two truncations is below one unit of the 128 bits (the
// first times 5^j, which is below two units of the shifted product). For
// 0 <= k <= 55, 10^k = 5^k x 2^k with 5^k < 2^128, e is 0: the power is exact.
struct TPowerOf10 {
  TUInt128 Value;
  int Exponent;
};

inline int LeadingZeros128(TUInt128 x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<uint64_t>(x));
}

inline TPowerOf10 PowerOf10(long long k) {
  const long long i = (k >= 0 ? k : k - 27) / 28;
  const auto j = static_cast<std::size_t>(k - 28 * i);
  const TWidePower& w = kWidePowersOf10[i - kWidePowerFirst];
  const uint64_t five = kPowersOf5[j];
  const TUInt128 low = static_cast<TUInt128>(w.Low) * five;
  // The product is high x 2^64 + lowWord, with 2^63 <= high < 2^127.
  const TUInt128 high = static_cast<TUInt128>(w.High) * five + (low >> 64);
  const auto lowWord = static_cast<uint64_t>(low);
  const int shift = LeadingZeros128(high);  // 1..64
  TPowerOf10 p;
  p.Value = (high << shift) | (lowWord >> (64 - shift));
  p.Exponent = w.Exponent + static_cast<int>(j) + 64 - shift;
  return p;
}
