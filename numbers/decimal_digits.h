// An extended value rounded to 15 significant decimal digits: the digits
// FloatToStr prints.
#pragma once

#include <cstdint>

#include "numbers/extended.h"
#include "numbers/extended_bits.h"
#include "numbers/int128.h"
#include "numbers/powers.h"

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

constexpr uint64_t k1e14 = 100000000000000ULL;
constexpr uint64_t k1e15 = 1000000000000000ULL;
constexpr uint64_t k1e16 = 10000000000000000ULL;

// floor(m x 2^e x 10^s) and what it cut off, as a 64-bit fraction whose
// relation to 2^63 is that of the cut-off part to 1/2 and which is 0 only
// when nothing was cut off. Ok false when an exact intermediate would not fit.
struct TScaled {
  uint64_t Whole = 0;
  uint64_t Fraction = 0;
  bool Ok = false;
};

// In the common case, s >= 0 and 0 < -e - s < 64, it is m x 5^s shifted
// right within two 64-bit halves, and the bits shifted out are the fraction.
// Ok false outside that case.
[[gnu::always_inline]] inline TScaled ScaledFloorCommon(uint64_t m, int e, int s) {
  const int shift = -e - s;
  TScaled r;
  if (static_cast<unsigned>(s) > 27 || static_cast<unsigned>(shift - 1) > 62) return r;
  const TUInt128 num = static_cast<TUInt128>(m) * kPowersOf5[static_cast<size_t>(s)];
  const auto high = static_cast<uint64_t>(num >> 64);
  const auto low = static_cast<uint64_t>(num);
  r.Ok = (high >> shift) == 0;
  r.Whole = (high << (64 - shift)) | (low >> shift);
  r.Fraction = low << (64 - shift);
  return r;
}

// floor(log10(2^(63+e))) for m x 2^e: the first digit's exponent or one
// below it.
[[gnu::always_inline]] inline int LowDecimalExponent(int e) { return ((63 + e) * 78913) >> 18; }

// The rounding to 15 digits from the fifteen digits at or above 10^low and
// the fraction below them, or sixteen when the value reaches 10^(low+1).
[[gnu::always_inline]] inline bool RoundScaled(const TScaled& w, int low, TDigits15& out) {
  if (!w.Ok || w.Whole < k1e14 || w.Whole >= 2 * k1e15) return false;
  // Fifteen: up past half, or at half when odd.
  const uint64_t narrow =
      w.Whole + static_cast<uint64_t>(w.Fraction > (1ULL << 63) - (w.Whole & 1));
  // Sixteen: the last digit decides, then the fraction and the parity break
  // a tie. 2 x cut and 10 are even, so adding the tie-break passes 10
  // exactly when rounding goes up.
  const uint64_t kept = w.Whole / 10;
  const uint64_t cut = w.Whole - kept * 10;
  const uint64_t tieBreak = static_cast<uint64_t>(w.Fraction != 0) | (kept & 1);
  const uint64_t wide = kept + static_cast<uint64_t>(2 * cut + tieBreak > 10);
  // Sixteen digits only in a binade that holds a power of ten, and there
  // only above it: a branch here is seldom a wrong guess.
  const bool isWide = w.Whole >= k1e15;
  const uint64_t q = isWide ? wide : narrow;
  const bool carry = q == k1e15;  // rounding carried into the next power of ten
  out.Digits = carry ? k1e14 : q;
  out.Exponent = low + static_cast<int>(isWide) + static_cast<int>(carry);
  return true;
}

}  // namespace decimal_digits_detail

// |value| = m x 2^e exactly for a finite normal value, m the 64-bit
// significand with its integer bit set; false for any other encoding. Read
// as integers where the value lies: the significand's 8 bytes, then sign
// and 15-bit exponent (the bytes after those are padding).
[[gnu::always_inline]] inline bool DecomposeNormal(const Extended& value, uint64_t& m, int& e,
                                                   bool& negative) {
  m = SignificandBits(value);
  const uint16_t top = SignExponentBits(value);
  const unsigned biased = top & 0x7fffU;
  e = static_cast<int>(biased) - 16383 - 63;
  negative = (top >> 15) != 0;
  return biased - 1U < 0x7ffeU && (m >> 63) != 0;
}

// m x 2^e (m's top bit set) rounded to 15 significant digits, ties to even,
// by exact integer arithmetic alone; false, leaving out as it was, where that
// would not fit (magnitudes outside about 1e-13..1e42).
bool RoundTo15DigitsExact(uint64_t m, int e, TDigits15& out);

// The same for the common magnitudes alone, about 1e-6..1e15, inline: it
// runs for nearly every printed number.
[[gnu::always_inline]] inline bool RoundTo15DigitsCommon(uint64_t m, int e, TDigits15& out) {
  using namespace decimal_digits_detail;
  const int low = LowDecimalExponent(e);
  return RoundScaled(ScaledFloorCommon(m, e, 14 - low), low, out);
}

// value (finite, non-zero) rounded to 15 significant digits from its exact
// binary value, ties to even. RoundTo15DigitsExact serves the common
// magnitudes, RoundTo15DigitsWide (numbers/wide_digits.h) the rest; what
// that leaves undecided goes to RoundTo15DigitsByLibrary. By reference:
// the bits are read where the value lies, not from a copy just stored.
TDecimal15 RoundTo15Digits(const Extended& value);

// The same digits from the C library's exact printing; slower, any magnitude.
TDecimal15 RoundTo15DigitsByLibrary(Extended value);
