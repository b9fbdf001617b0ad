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

// round(m * 2^e * 10^s) for s >= 0 as round(m * 5^s / 2^(-e-s)): the
// denominator is a power of two, so the quotient and the remainder are a
// shift and a mask. False when the exact product or the shift is out of reach.
bool RoundScaledUp(uint64_t m, int e, int s, uint64_t& q) {
  if (s > 27) return false;
  const U128 num = static_cast<U128>(m) * kPow5[static_cast<size_t>(s)];
  const int shift = -e - s;  // num / 2^shift
  if (shift <= 0) {
    // An integer already; it must still be below 2^64 to be one of ours.
    if (shift < -63 || (num >> (64 + shift)) != 0) return false;
    q = static_cast<uint64_t>(num << -shift);
    return true;
  }
  if (shift > 127) return false;
  const U128 whole = num >> shift;
  if ((whole >> 64) != 0) return false;
  const U128 rest = num - (whole << shift);
  const U128 half = static_cast<U128>(1) << (shift - 1);
  q = static_cast<uint64_t>(whole);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return true;
}

// round(m * 2^e / 10^t), t > 0: value >= 10^15, an exact 128-bit quotient.
bool RoundScaledDown(uint64_t m, int e, int t, uint64_t& q) {
  if (t > 27) return false;
  // m * 2^e / (5^t * 2^t) = (m * 2^(e-t)) / 5^t.
  const int shift = e - t;
  U128 num = m;
  U128 den = kPow5[static_cast<size_t>(t)];
  if (shift >= 0) {
    if (shift > 63) return false;
    num <<= shift;
  } else {
    if (-shift > 61) return false;  // 5^27 < 2^63: den stays below 2^124
    den <<= -shift;
  }
  U128 whole = num / den;
  const U128 rest = num - whole * den;
  if ((whole >> 64) != 0) return false;
  q = static_cast<uint64_t>(whole);
  const U128 twice = rest << 1;
  if (twice > den || (twice == den && (q & 1) != 0)) ++q;
  return true;
}

// n >= 1 with at most 15 digits, exactly: its digits, trailing zeros dropped.
void StoreShort(uint64_t n, int digitCount, TDecimal15& out) {
  char digits[16];
  EightDigits(static_cast<uint32_t>(n / 100000000), digits);
  EightDigits(static_cast<uint32_t>(n % 100000000), digits + 8);
  std::memcpy(out.Digits, digits + 16 - digitCount, static_cast<size_t>(digitCount));
  int count = digitCount;
  while (count > 1 && out.Digits[count - 1] == '0') --count;
  out.Count = count;
}

// A value whose decimal expansion is short needs no rounding: m * 2^e with
// at most 12 binary places is (m' * 5^f) / 10^f exactly, and when that
// numerator has at most 15 digits those are the digits. Integers and the
// halves, quarters and eighths people type are all such values.
bool ShortExact(const Extended& value, TDecimal15& out) {
  uint64_t m;
  int e;
  if (!Decompose(value, m, e)) return false;
  const int zeros = __builtin_ctzll(m);
  const uint64_t odd = m >> zeros;
  const int scale = e + zeros;  // value = odd * 2^scale
  const int places = scale < 0 ? -scale : 0;  // binary places after the point
  uint64_t n;
  if (scale >= 0) {
    if (scale > 49 || (odd >> (49 - scale)) != 0) return false;  // n < 2^49
    n = odd << scale;
  } else {
    if (places > 12 || __builtin_mul_overflow(odd, kPow5[static_cast<size_t>(places)], &n))
      return false;
  }
  if (n >= k1e15) return false;
  int digitCount = 1;
  for (uint64_t p = 10; digitCount < 15 && n >= p; p *= 10) ++digitCount;
  out.Negative = SignBit(value);
  out.Exponent = digitCount - 1 - places;
  StoreShort(n, digitCount, out);
  return true;
}

// N = round(m * 2^e * 10^s) with 10^14 <= N < 10^15, exactly. False when an
// exact intermediate would not fit.
bool FastRound(const Extended& value, TDecimal15& out) {
  uint64_t m;
  int e;
  if (!Decompose(value, m, e)) return false;
  // floor(log10(2^(63+e))): the decimal exponent or one below it.
  int exponent = ((63 + e) * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = 14 - exponent;
    uint64_t q;
    if (!(s >= 0 ? RoundScaledUp(m, e, s, q) : RoundScaledDown(m, e, -s, q))) return false;
    if (q > k1e15) {  // the estimate was one below the exponent
      ++exponent;
      continue;
    }
    if (q == k1e15) {  // rounding carried into the next power of ten
      q = k1e14;
      ++exponent;
    }
    if (q < k1e14) return false;
    out.Negative = SignBit(value);
    out.Exponent = exponent;
    StoreDigits(q, out);
    return true;
  }
  return false;
}

}  // namespace

TDecimal15 RoundTo15Digits(const Extended& value) {
  TDecimal15 out;  // one object returned on every path: built in place
  if (!ShortExact(value, out) && !FastRound(value, out)) out = RoundTo15DigitsByLibrary(value);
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
