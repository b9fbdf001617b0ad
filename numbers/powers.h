// The powers of ten, five and two that the number text and the exact layer
// work with, each in the type that loads it fastest where it is used. Every
// one up to 10^27 is exact in an extended, since 5^27 < 2^63.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "numbers/extended.h"

namespace powers_detail {

template <size_t N>
constexpr std::array<uint64_t, N> PowersOf(uint64_t base) {
  std::array<uint64_t, N> p{};
  p[0] = 1;
  for (size_t i = 1; i < N; ++i) p[i] = p[i - 1] * base;
  return p;
}

// 5^j's inverse modulo 2^64 and the largest multiple of 5^j over it: x is
// a multiple of 5^j exactly when x * inverse (mod 2^64) is at most that.
struct TPow5Tables {
  uint64_t Inverse[28];
  uint64_t MaxMultiple[28];
};

constexpr TPow5Tables MakePow5Tables() {
  TPow5Tables t{};
  uint64_t inverse = 1;
  uint64_t pow5 = 1;
  for (int j = 0; j < 28; ++j) {
    t.Inverse[j] = inverse;
    t.MaxMultiple[j] = ~0ULL / pow5;
    inverse *= 0xCCCCCCCCCCCCCCCDULL;  // 5 * 0xCCCCCCCCCCCCCCCD == 1 (mod 2^64)
    pow5 *= 5;
  }
  return t;
}
inline constexpr TPow5Tables kPow5Tables = MakePow5Tables();

// +-5^j for j <= 27, at [2j] and [2j + 1]: all below 2^63, so each loads
// exactly as a signed integer.
constexpr std::array<int64_t, 56> MakeSignedPowersOf5() {
  std::array<int64_t, 56> p{};
  int64_t pow5 = 1;
  for (size_t j = 0; j < 28; ++j) {
    p[2 * j] = pow5;
    p[2 * j + 1] = -pow5;
    if (j < 27) pow5 *= 5;
  }
  return p;
}

// 2^k for k = -27..27, at [k + 27].
constexpr std::array<float, 55> MakePowersOf2() {
  std::array<float, 55> p{};
  float up = 1;
  float down = 1;
  for (size_t k = 0; k <= 27; ++k) {
    p[27 + k] = up;
    p[27 - k] = down;
    up *= 2;
    down /= 2;
  }
  return p;
}

}  // namespace powers_detail

// 10^0 .. 10^19: the powers of ten a 64-bit word holds.
inline constexpr std::array<uint64_t, 20> kPowersOf10 = powers_detail::PowersOf<20>(10);

// 5^0 .. 5^27: 5^27 is the largest power of 5 below 2^64.
inline constexpr std::array<uint64_t, 28> kPowersOf5 = powers_detail::PowersOf<28>(5);

// 10^0 .. 10^27 as extended values, each exact.
inline constexpr Extended kExtendedPowersOf10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                                   1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The test for a multiple of 5^j, j <= 27, by one multiplication.
inline constexpr const uint64_t* kInversePow5 = powers_detail::kPow5Tables.Inverse;
inline constexpr const uint64_t* kMaxMultipleOf5 = powers_detail::kPow5Tables.MaxMultiple;

// 2^-j for j <= 27 as floats, exact: a float loads in one step, an extended
// in several.
inline constexpr float kTwoToMinus[] = {0x1p0F,   0x1p-1F,  0x1p-2F,  0x1p-3F,  0x1p-4F,  0x1p-5F,
                                        0x1p-6F,  0x1p-7F,  0x1p-8F,  0x1p-9F,  0x1p-10F, 0x1p-11F,
                                        0x1p-12F, 0x1p-13F, 0x1p-14F, 0x1p-15F, 0x1p-16F, 0x1p-17F,
                                        0x1p-18F, 0x1p-19F, 0x1p-20F, 0x1p-21F, 0x1p-22F, 0x1p-23F,
                                        0x1p-24F, 0x1p-25F, 0x1p-26F, 0x1p-27F};

// +-5^j at [2j + (negative ? 1 : 0)], j <= 27, as signed integers.
inline constexpr std::array<int64_t, 56> kSignedPowersOf5 = powers_detail::MakeSignedPowersOf5();

// 2^k for k = -27..27 at [k + 27], as floats.
inline constexpr std::array<float, 55> kPowersOf2 = powers_detail::MakePowersOf2();
