#include "numbers/decimal_digits.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numbers/wide_digits.h"

namespace {

using decimal_digits_detail::k1e14;

constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// n < 10^8 as exactly eight digits.
void EightDigits(uint32_t n, char* out) {
  const uint32_t hi = n / 10000;
  const uint32_t lo = n % 10000;
  std::memcpy(out, &kDigitPairs[2 * (hi / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (hi % 100)], 2);
  std::memcpy(out + 4, &kDigitPairs[2 * (lo / 100)], 2);
  std::memcpy(out + 6, &kDigitPairs[2 * (lo % 100)], 2);
}

// 10^14 <= n < 10^15.
void StoreDigits(uint64_t n, TDecimal15& out) {
  char digits[16];
  const uint64_t hi = n / 100000000;  // 7 digits
  EightDigits(static_cast<uint32_t>(hi), digits);
  EightDigits(static_cast<uint32_t>(n % 100000000), digits + 8);
  std::memcpy(out.Digits, digits + 1, 15);
  int count = 15;
  while (count > 1 && out.Digits[count - 1] == '0') --count;
  out.Count = count;
}

using decimal_digits_detail::TScaled;

// The fraction rem / den as TScaled keeps it: its relation to 1/2 and
// whether it is zero.
uint64_t FractionOf(TUInt128 twiceRem, TUInt128 den, bool nonZero) {
  if (twiceRem == den) return 1ULL << 63;
  if (twiceRem > den) return (1ULL << 63) | 1;
  return nonZero ? 1 : 0;
}

// floor(m x 2^e x 10^s) as TScaled gives it, for any s the powers of 5 reach.
TScaled ScaledFloor(uint64_t m, int e, int s) {
  if (const TScaled common = decimal_digits_detail::ScaledFloorCommon(m, e, s); common.Ok)
    return common;
  TScaled r;
  if (s >= 0) {
    if (s > 27) return r;
    const TUInt128 num = static_cast<TUInt128>(m) * kPowersOf5[static_cast<size_t>(s)];
    const int shift = -e - s;  // num / 2^shift
    if (shift <= 0) {
      if (shift < -63 || (num >> (64 + shift)) != 0) return r;
      r.Whole = static_cast<uint64_t>(num) << -shift;
      r.Ok = true;
      return r;
    }
    if (shift > 127) return r;
    const TUInt128 quotient = num >> shift;
    if ((quotient >> 64) != 0) return r;
    r.Whole = static_cast<uint64_t>(quotient);
    // The top 64 bits of what was shifted out, and a sticky bit for the rest.
    const TUInt128 below = num << (128 - shift);
    r.Fraction = static_cast<uint64_t>(below >> 64) | (static_cast<uint64_t>(below) != 0 ? 1 : 0);
    r.Ok = true;
    return r;
  }
  // The power of two first, then one quotient by 5^-s.
  if (s < -27) return r;
  const uint64_t den = kPowersOf5[static_cast<size_t>(-s)];
  const int shift = e + s;  // m * 2^shift / 5^-s
  if (shift >= 0) {
    if (shift > 63) return r;
    const TUInt128 num = static_cast<TUInt128>(m) << shift;
    const TUInt128 quotient = num / den;
    if ((quotient >> 64) != 0) return r;
    const TUInt128 rem = num - quotient * den;
    r.Whole = static_cast<uint64_t>(quotient);
    r.Fraction = FractionOf(rem << 1, den, rem != 0);
    r.Ok = true;
    return r;
  }
  if (shift < -63) return r;
  // (top + cut / 2^k) / den with k = -shift: the remainder of top and the cut
  // bits together make the fraction's numerator over den x 2^k.
  const int k = -shift;
  const uint64_t top = m >> k;
  const uint64_t cut = m & ((1ULL << k) - 1);
  r.Whole = top / den;
  const TUInt128 numerator = (static_cast<TUInt128>(top - r.Whole * den) << k) + cut;
  r.Fraction = FractionOf(numerator << 1, static_cast<TUInt128>(den) << k, numerator != 0);
  r.Ok = true;
  return r;
}

}  // namespace

bool RoundTo15DigitsExact(uint64_t m, int e, TDigits15& out) {
  const int low = decimal_digits_detail::LowDecimalExponent(e);
  return decimal_digits_detail::RoundScaled(ScaledFloor(m, e, 14 - low), low, out);
}

TDecimal15 RoundTo15Digits(const Extended& value) {
  TDecimal15 out;  // one object returned on every path: built in place
  uint64_t m;
  int e;
  bool negative;
  TDigits15 d;
  TBinaryValue wide;
  if (DecomposeNormal(value, m, e, negative) && RoundTo15DigitsExact(m, e, d)) {
    out.Negative = negative;
  } else if (DecomposeFinite(value, wide) &&
             RoundTo15DigitsWide(wide.Significand, wide.Exponent, d)) {
    out.Negative = wide.Negative;
  } else {
    // The product's error straddles the halfway point, or an encoding no
    // arithmetic makes.
    return RoundTo15DigitsByLibrary(value);
  }
  out.Exponent = d.Exponent;
  StoreDigits(d.Digits, out);
  return out;
}

TDecimal15 RoundTo15DigitsByLibrary(Extended value) {
  // glibc prints the exact binary value rounded in the current rounding mode
  // (nearest, ties to even); the radix character depends on the locale and
  // is skipped rather than trusted.
  char buf[64];
  strfroml(buf, sizeof buf, "%.14e", value);
  TDecimal15 out;
  const char* p = buf;
  out.Negative = *p == '-';
  if (out.Negative) ++p;
  int count = 0;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < 15) out.Digits[count++] = *p;
  out.Exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (count > 1 && out.Digits[count - 1] == '0') --count;
  out.Count = count;
  return out;
}
