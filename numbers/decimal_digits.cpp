#include "numbers/decimal_digits.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// GCC's 128-bit integer: exact products of a 64-bit significand and powers of 5.
__extension__ typedef unsigned __int128 U128;

constexpr std::array<uint64_t, 28> MakePowersOf5() {
  std::array<uint64_t, 28> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}
// 5^27 is the largest power of 5 below 2^64.
constexpr std::array<uint64_t, 28> kPow5 = MakePowersOf5();
constexpr uint64_t k1e14 = 100000000000000ULL;
constexpr uint64_t k1e15 = 1000000000000000ULL;
constexpr uint64_t k1e16 = 10000000000000000ULL;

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

// The sign bit, read where the value lies.
bool SignBit(const Extended& value) {
  unsigned char top;
  std::memcpy(&top, reinterpret_cast<const unsigned char*>(&value) + 9, 1);
  return (top & 0x80) != 0;
}

// |value| = m * 2^e exactly, m the 64-bit significand with its explicit
// integer bit. The x87 layout in memory: the significand's 8 bytes, then
// sign and 15-bit exponent. False for denormals, far outside the fast range.
bool Decompose(const Extended& value, uint64_t& m, int& e) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&m, bytes, sizeof m);
  unsigned biased = (static_cast<unsigned>(bytes[9]) << 8 | bytes[8]) & 0x7fffU;
  if (biased == 0 || (m >> 63) == 0) return false;
  e = static_cast<int>(biased) - 16383 - 63;
  return true;
}

// floor(m * 2^e * 10^s), and whether that cut anything off. For s >= 0 it
// is m * 5^s over a power of two: a shift and a mask. For s < 0 the power of
// two goes first, then one quotient by 5^-s. False when an exact
// intermediate would not fit.
bool ScaledFloor(uint64_t m, int e, int s, uint64_t& whole, bool& inexact) {
  if (s >= 0) {
    if (s > 27) return false;
    const U128 num = static_cast<U128>(m) * kPow5[static_cast<size_t>(s)];
    const int shift = -e - s;  // num / 2^shift
    if (shift <= 0) {
      if (shift < -63 || (num >> (64 + shift)) != 0) return false;
      whole = static_cast<uint64_t>(num) << -shift;
      inexact = false;
      return true;
    }
    if (shift > 127) return false;
    const U128 quotient = num >> shift;
    if ((quotient >> 64) != 0) return false;
    whole = static_cast<uint64_t>(quotient);
    inexact = (num & ((static_cast<U128>(1) << shift) - 1)) != 0;
    return true;
  }
  if (s < -27) return false;
  const uint64_t den = kPow5[static_cast<size_t>(-s)];
  const int shift = e + s;  // m * 2^shift / 5^-s
  if (shift >= 0) {
    if (shift > 63) return false;
    const U128 num = static_cast<U128>(m) << shift;
    const U128 quotient = num / den;
    if ((quotient >> 64) != 0) return false;
    whole = static_cast<uint64_t>(quotient);
    inexact = num != quotient * den;
    return true;
  }
  if (shift < -63) return false;
  const uint64_t top = m >> -shift;
  whole = top / den;
  inexact = (m & ((1ULL << -shift) - 1)) != 0 || top != whole * den;
  return true;
}

}  // namespace

bool RoundTo15DigitsExact(uint64_t m, int e, TDigits15& out) {
  // floor(log10(2^(63+e))): the first digit's exponent or one below it.
  const int low = ((63 + e) * 78913) >> 18;
  // Sixteen digits, or seventeen when the value reaches 10^(low+1), and
  // whether anything lies below them: enough to round to fifteen at once.
  uint64_t whole;
  bool inexact;
  if (!ScaledFloor(m, e, 15 - low, whole, inexact) || whole < k1e15 || whole >= 2 * k1e16)
    return false;
  const bool wide = whole >= k1e16;
  const uint64_t tenth = whole / 10;
  const uint64_t kept = wide ? tenth / 10 : tenth;
  const uint64_t cut = whole - kept * (wide ? 100 : 10);
  const uint64_t half = wide ? 50 : 5;
  uint64_t q = kept + (cut > half || (cut == half && (inexact || (kept & 1) != 0)) ? 1 : 0);
  int exponent = low + (wide ? 1 : 0);
  if (q == k1e15) {  // rounding carried into the next power of ten
    q = k1e14;
    ++exponent;
  }
  out.Digits = q;
  out.Exponent = exponent;
  return true;
}

TDecimal15 RoundTo15Digits(const Extended& value) {
  TDecimal15 out;  // one object returned on every path: built in place
  uint64_t m;
  int e;
  TDigits15 d;
  if (Decompose(value, m, e) && RoundTo15DigitsExact(m, e, d)) {
    out.Negative = SignBit(value);
    out.Exponent = d.Exponent;
    StoreDigits(d.Digits, out);
  } else {
    out = RoundTo15DigitsByLibrary(value);
  }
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
