#include "numbers/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/int128.h"
#include "numbers/powers.h"
#include "numbers/wide_digits.h"

namespace {

char* WriteUnsigned(unsigned n, char* out) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// The layout of FloatToStr around the 15 rounded digits.
char* LayOut(const TDecimal15& d, char separator, char* out) {
  const char* const digits = d.Digits;
  const int count = d.Count;
  const int exponent = d.Exponent;
  if (d.Negative) *out++ = '-';
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      if (count <= whole) {
        std::memcpy(out, digits, static_cast<size_t>(count));
        std::memset(out + count, '0', static_cast<size_t>(whole - count));
        return out + whole;
      }
      std::memcpy(out, digits, static_cast<size_t>(whole));
      out += whole;
      *out++ = separator;
      std::memcpy(out, digits + whole, static_cast<size_t>(count - whole));
      return out + (count - whole);
    }
    *out++ = '0';
    *out++ = separator;
    std::memset(out, '0', static_cast<size_t>(-exponent - 1));
    out += -exponent - 1;
    std::memcpy(out, digits, static_cast<size_t>(count));
    return out + count;
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = separator;
    std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
    out += count - 1;
  }
  *out++ = 'E';
  if (exponent < 0) *out++ = '-';
  return WriteUnsigned(static_cast<unsigned>(exponent < 0 ? -exponent : exponent), out);
}

// x < 10^8 as eight digit values (0..9, not yet characters), the first in
// the lowest byte: two lanes of four digits, then four of two, then eight of
// one, each split by a multiply.
[[gnu::always_inline]] inline uint64_t EightDigitValues(uint32_t x) {
  const uint64_t fours = (x / 10000) | (static_cast<uint64_t>(x % 10000) << 32);
  const uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FULL;
  const uint64_t twos = ((fours - hundreds * 100) << 16) | hundreds;
  const uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FULL;
  return tens | ((twos - tens * 10) << 8);
}

constexpr uint64_t kZeroChars = 0x3030303030303030ULL;

[[gnu::always_inline]] inline void Store16(char* at, TUInt128 bytes) {
  std::memcpy(at, &bytes, sizeof bytes);
}

// How many digits up to the last that is not 0, of digit values with a
// non-zero one.
[[gnu::always_inline]] inline int DigitsUpToLast(uint64_t values) {
  return static_cast<int>((63U ^ static_cast<unsigned>(__builtin_clzll(values))) >> 3) + 1;
}

// The length of count digits laid out with whole of them before the
// separator: whole when they all fit before it, else count and the
// separator. By a mask: whether a number has a fraction is no pattern a
// branch could learn.
[[gnu::always_inline]] inline int TextLength(int count, int whole) {
  const int fractionMask = (whole - count) >> 31;  // all ones when count > whole
  return whole + ((count + 1 - whole) & fractionMask);
}

// LayOut for digits held as one integer, in a few wide stores that may reach
// kFloatCharsRoom bytes past out: the sixteen digits of 10 x Digits sit in one
// 128-bit word, and each part of the text is that word shifted into place.
[[gnu::always_inline]] inline char* LayOutDigits(const TDigits15& d, bool negative, char separator,
                                                 char* out) {
  const uint64_t high = d.Digits / 10000000;  // the first eight digits
  const auto rest = static_cast<uint32_t>(d.Digits - high * 10000000);
  const uint64_t first = EightDigitValues(static_cast<uint32_t>(high));
  const int exponent = d.Exponent;
  *out = '-';
  out += negative ? 1 : 0;
  const auto sep = static_cast<unsigned char>(separator);
  // The numbers people type: eight digits at most, and at most seven before
  // the separator, all in one 64-bit word.
  if (rest == 0 && static_cast<unsigned>(exponent) < 7) {
    const int count = DigitsUpToLast(first);
    const int whole = exponent + 1;
    const uint64_t chars = first + kZeroChars;
    std::memcpy(out, &chars, sizeof chars);
    const uint64_t fraction = (chars >> (8 * whole)) << 8 | sep;
    std::memcpy(out + whole, &fraction, sizeof fraction);
    return out + TextLength(count, whole);
  }
  const uint64_t last = rest != 0 ? EightDigitValues(rest * 10) : 0;
  const int count = last != 0 ? 8 + DigitsUpToLast(last) : DigitsUpToLast(first);
  const TUInt128 digits = static_cast<TUInt128>(last + kZeroChars) << 64 | (first + kZeroChars);
  if (exponent >= 0 && exponent < 15) {
    const int whole = exponent + 1;
    Store16(out, digits);
    Store16(out + whole, digits >> (8 * whole) << 8 | sep);
    return out + TextLength(count, whole);
  }
  if (exponent < 0 && exponent >= -5) {
    // "0", the separator and four zeros, then the digits after -exponent - 1 zeros.
    const uint64_t lead = 0x3030303030300030ULL | static_cast<uint64_t>(sep) << 8;
    std::memcpy(out, &lead, sizeof lead);
    Store16(out + 1 - exponent, digits);
    return out + 1 - exponent + count;
  }
  Store16(out, digits);
  Store16(out + 1, (digits & ~static_cast<TUInt128>(0xFF)) | sep);
  out += count > 1 ? count + 1 : 1;
  *out = 'E';
  out[1] = '-';
  out += exponent < 0 ? 2 : 1;
  const auto n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);  // below 10^4
  const unsigned length = 1U + (n >= 10 ? 1U : 0U) + (n >= 100 ? 1U : 0U) + (n >= 1000 ? 1U : 0U);
  const auto word = static_cast<uint32_t>((EightDigitValues(n) + kZeroChars) >> 32);
  const uint32_t text = word >> (8 * (4 - length));
  std::memcpy(out, &text, sizeof text);
  return out + length;
}

// The numbers people type and the answers they make of them: at most eight
// digits and eleven binary places, odd x 2^j x 2^-k with odd < 2^27. Such a
// value is n / 10^k exactly, n = odd x 2^j x 5^k, so its text is n's digits
// with the separator k from the end: no rounding, nothing to drop. Returns
// nullptr for any other value. Each choice but the magnitude below 1 is by
// arithmetic, not a branch: whether a number is whole is no pattern.
[[gnu::always_inline]] inline char* ShortDecimalText(uint64_t m, int e, bool negative,
                                                     char separator, char* out) {
  const int zeros = __builtin_ctzll(m);
  const uint64_t odd = m >> zeros;
  const int scale = e + zeros;  // value = odd x 2^scale
  if (odd >= (1ULL << 27) || static_cast<unsigned>(scale + 11) > 11 + 26) return nullptr;
  const int j = scale & ~(scale >> 31);  // max(scale, 0)
  const int k = j - scale;               // max(-scale, 0)
  const uint64_t n = (odd << j) * kPowersOf5[static_cast<size_t>(k)];
  if (n >= 100000000) return nullptr;
  const uint64_t values = EightDigitValues(static_cast<uint32_t>(n));
  const auto leading = static_cast<unsigned>(__builtin_ctzll(values)) / 8;  // zeros before n
  const int count = 8 - static_cast<int>(leading);
  const uint64_t chars = (values + kZeroChars) >> (8 * leading);
  const int whole = count - k;
  *out = '-';
  out += negative ? 1 : 0;
  const auto sep = static_cast<unsigned char>(separator);
  if (whole > 0) {
    std::memcpy(out, &chars, sizeof chars);
    // The separator and what follows it; past the end when k is 0.
    const uint64_t fraction = ((chars >> (8 * whole - 1)) >> 1) << 8 | sep;
    std::memcpy(out + whole, &fraction, sizeof fraction);
    return out + whole + ((k + 1) & (-k >> 31));  // the fraction and separator if k > 0
  }
  // "0", the separator, -whole zeros, the digits: the value is at least
  // 2^-11, so there are at most three zeros and the lead holds them.
  const uint64_t lead = 0x3030303030300030ULL | static_cast<uint64_t>(sep) << 8;
  std::memcpy(out, &lead, sizeof lead);
  std::memcpy(out + 2 - whole, &chars, sizeof chars);
  return out + 2 - whole + count;
}

char* SpecialText(Extended value, char* out) {
  const char* text = value == 0 ? "0" : std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  const size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

// FloatToChars for zeros, infinities, NaNs, denormals, unnormals and the
// magnitudes beyond the common ones; out of line, so that the common path
// keeps to scratch registers. Far from 1 the 128-bit product rounds
// (numbers/wide_digits.h); what it leaves, and the odd encodings, go the
// general way.
[[gnu::noinline]] char* FloatToCharsRest(const Extended& value, char separator, char* out) {
  TBinaryValue b;
  TDigits15 d;
  if (DecomposeFinite(value, b) && (RoundTo15DigitsExact(b.Significand, b.Exponent, d) ||
                                    RoundTo15DigitsWide(b.Significand, b.Exponent, d)))
    return LayOutDigits(d, b.Negative, separator, out);
  if (value == 0 || !std::isfinite(value)) return SpecialText(value, out);
  return LayOut(RoundTo15Digits(value), separator, out);
}

}  // namespace

char* FloatToChars(const Extended& value, char separator, char* out) {
  // The bits as integers: no extended load, and no test on the x87 stack,
  // for a finite normal value.
  uint64_t m;
  int e;
  bool negative;
  if (DecomposeNormal(value, m, e, negative)) {
    if (char* end = ShortDecimalText(m, e, negative, separator, out)) return end;
    TDigits15 d;
    if (RoundTo15DigitsCommon(m, e, d)) return LayOutDigits(d, negative, separator, out);
  }
  return FloatToCharsRest(value, separator, out);
}

std::string FloatToStr(Extended value, char separator) {
  char buf[kFloatCharsRoom];
  return std::string(buf, FloatToChars(value, separator, buf));
}

std::string Decimal15ToStr(const TDecimal15& digits, char separator) {
  char buf[kMaxFloatText];
  return std::string(buf, LayOut(digits, separator, buf));
}