#include "numbers/decimal_digits.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// GCC's 128-bit integer: exact products of a 64-bit significand and powers of 10.
__extension__ typedef unsigned __int128 U128;

constexpr std::array<U128, 39> MakePowersOf10() {
  std::array<U128, 39> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<U128, 39> kPow10 = MakePowersOf10();
constexpr uint64_t k1e14 = 100000000000000ULL;
constexpr uint64_t k1e15 = 1000000000000000ULL;

void StoreDigits(uint64_t n, TDecimal15& out) {
  for (int i = 14; i >= 0; --i) {
    out.Digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  out.Count = 15;
  while (out.Count > 1 && out.Digits[out.Count - 1] == '0') --out.Count;
}

// |value| = m * 2^e exactly, m the 64-bit significand with its explicit
// integer bit. The x87 layout in memory: the significand's 8 bytes, then
// sign and 15-bit exponent. False for denormals, far outside the fast range.
bool Decompose(Extended value, uint64_t& m, int& e) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&m, bytes, sizeof m);
  unsigned biased = (static_cast<unsigned>(bytes[9]) << 8 | bytes[8]) & 0x7fffU;
  if (biased == 0 || (m >> 63) == 0) return false;
  e = static_cast<int>(biased) - 16383 - 63;
  return true;
}

// N = round(m * 2^e * 10^s) with 10^14 <= N < 10^15, as a quotient of two
// exact 128-bit integers. False when either would not fit.
bool FastRound(Extended value, TDecimal15& out) {
  uint64_t m;
  int e;
  if (!Decompose(value, m, e)) return false;
  // floor(log10(2^(63+e))): the decimal exponent or one below it.
  int exponent = ((63 + e) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = 14 - exponent;
    U128 num = m;
    U128 den = 1;
    if (e >= 0) {
      if (e > 63) return false;  // num = m << e must stay below 2^128
      num <<= e;
    } else {
      if (-e > 120) return false;
      den <<= -e;
    }
    if (s >= 0) {
      if (s > 38 || __builtin_mul_overflow(num, kPow10[static_cast<size_t>(s)], &num)) return false;
    } else {
      if (-s > 38 || __builtin_mul_overflow(den, kPow10[static_cast<size_t>(-s)], &den))
        return false;
    }
    if ((den >> 126) != 0) return false;  // 2 * remainder must fit
    U128 q = num / den;
    const U128 r = num - q * den;
    if (q >= k1e15) {
      ++exponent;
      continue;
    }
    if (q < k1e14) {
      --exponent;
      continue;
    }
    const U128 twice = r << 1;
    if (twice > den || (twice == den && (q & 1) != 0)) ++q;
    if (q == k1e15) {
      q = k1e14;
      ++exponent;
    }
    out.Negative = value < 0;
    out.Exponent = exponent;
    StoreDigits(static_cast<uint64_t>(q), out);
    return true;
  }
  return false;
}

}  // namespace

TDecimal15 RoundTo15Digits(Extended value) {
  TDecimal15 out;
  if (FastRound(value, out)) return out;
  return RoundTo15DigitsByLibrary(value);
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
