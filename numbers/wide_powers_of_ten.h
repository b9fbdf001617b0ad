// The powers of ten far beyond 10^27 that the decimal reading's 128-bit
// products need: 10^(28i) = (High x 2^64 + Low + d) x 2^Exponent with
// 0 <= d < 1 and High's top bit set. Every 28th power only: one exact power
// of five more (5^j < 2^63 for j <= 27) reaches each power between.
#pragma once

#include <cstdint>

struct TWidePower {
  uint64_t High;
  uint64_t Low;
  int Exponent;
};

// From 10^-5012 to 10^4928: enough for 38 digits at any magnitude between
// half the smallest denormal and beyond the largest finite value.
inline constexpr int kWidePowerFirst = -179;
inline constexpr int kWidePowerLast = 176;

// At [i - kWidePowerFirst], 10^(28i): a literal table, which a test derives
// again exactly.
extern const TWidePower kWidePowersOf10[kWidePowerLast - kWidePowerFirst + 1];
