// An extended value rounded to 15 significant decimal digits: the digits
// FloatToStr prints.
#pragma once

#include <cstdint>

#include "numbers/extended.h"

struct TDecimal15 {
  bool Negative = false;
  char Digits[15] = {};  // '0'..'9'; Digits[0] is not '0'
  int Count = 0;         // digits kept, trailing zeros dropped; at least 1
  int Exponent = 0;      // value = d.ddd x 10^Exponent
};

// The same rounding kept as one integer: 10^14 <= Digits < 10^15, the first
// digit worth 10^Exponent.
struct TDigits15 {
  uint64_t Digits = 0;
  int Exponent = 0;
};

namespace decimal_digits_detail {

__extension__ typedef unsigned __int128 U128;

constexpr uint64_t k1e14 = 100000000000000ULL;
constexpr uint64_t k1e15 = 1000000000000000ULL;
constexpr uint64_t k1e16 = 10000000000000000ULL;

struct TPowersOf5 {
  uint64_t P[28];
};
constexpr TPowersOf5 MakePowersOf5() {
  TPowersOf5 t{};
  t.P[0] = 1;
  for (int i = 1; i < 28; ++i) t.P[i] = t.P[i - 1] * 5;
  return t;
}
// 5^27 is the largest power of 5 below 2^64.
inline constexpr TPowersOf5 kPow5 = MakePowersOf5();

// ScaledFloor for what the inline part leaves: integers, magnitudes of 10^15
// and more, and below about 10^-6.
bool ScaledFloorRest(uint64_t m, int e, int s, uint64_t& whole, bool& inexact);

// floor(m x 2^e x 10^s), and whether that cut anything off. In the common
// case, s >= 0 and 0 < -e - s < 64, it is m x 5^s shifted right within two
// 64-bit halves.
[[gnu::always_inline]] inline bool ScaledFloor(uint64_t m, int e, int s, uint64_t& whole,
                                               bool& inexact) {
  const int shift = -e - s;
  if (static_cast<unsigned>(s) > 27 || static_cast<unsigned>(shift - 1) > 62)
    return ScaledFloorRest(m, e, s, whole, inexact);
  const U128 num = static_cast<U128>(m) * kPow5.P[s];
  const auto high = static_cast<uint64_t>(num >> 64);
  const auto low = static_cast<uint64_t>(num);
  if ((high >> shift) != 0) return false;
  whole = (high << (64 - shift)) | (low >> shift);
  inexact = (low << (64 - shift)) != 0;
  return true;
}

}  // namespace decimal_digits_detail

// m x 2^e (m's top bit set) rounded to 15 significant digits, ties to even,
// by exact integer arithmetic alone; false, leaving out as it was, where that
// would not fit (magnitudes outside about 1e-12..1e43). Inline and without a
// branch on the digits: it runs for every printed number.
[[gnu::always_inline]] inline bool RoundTo15DigitsExact(uint64_t m, int e, TDigits15& out) {
  using namespace decimal_digits_detail;
  // floor(log10(2^(63+e))): the first digit's exponent or one below it.
  const int low = ((63 + e) * 78913) >> 18;
  // Sixteen digits, or seventeen when the value reaches 10^(low+1), and
  // whether anything lies below them: enough to round to fifteen at once.
  uint64_t whole;
  bool inexact;
  if (!ScaledFloor(m, e, 15 - low, whole, inexact) || whole < k1e15 || whole >= 2 * k1e16)
    return false;
  // Both quotients, then a mask picks one: a branch here would be a guess on
  // the digits.
  const uint64_t wide = 0 - static_cast<uint64_t>(whole >= k1e16);
  const uint64_t kept = (whole / 100 & wide) | (whole / 10 & ~wide);
  const uint64_t unit = 10 + (90 & wide);
  const uint64_t cut = whole - kept * unit;
  // Up when the cut exceeds half a unit, or is half of one and anything lies
  // below it or kept is odd: 2 x cut and the unit are even, so one more than
  // twice the cut passes the unit exactly then.
  const uint64_t tieBreak = static_cast<uint64_t>(inexact) | (kept & 1);
  const uint64_t q = kept + static_cast<uint64_t>(2 * cut + tieBreak > unit);
  const bool carry = q == k1e15;  // rounding carried into the next power of ten
  out.Digits = carry ? k1e14 : q;
  out.Exponent = low + static_cast<int>(wide & 1) + static_cast<int>(carry);
  return true;
}

// value (finite, non-zero) rounded to 15 significant digits from its exact
// binary value, ties to even. RoundTo15DigitsExact serves the common
// magnitudes; the rest goes to RoundTo15DigitsByLibrary. By reference:
// the bits are read where the value lies, not from a copy just stored.
TDecimal15 RoundTo15Digits(const Extended& value);

// The same digits from the C library's exact printing; slower, any magnitude.
TDecimal15 RoundTo15DigitsByLibrary(Extended value);
