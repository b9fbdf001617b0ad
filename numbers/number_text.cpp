#include "numbers/number_text.h"

#include "numbers/blanks.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_syntax.h"
#include "numbers/quoted_text.h"

#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

char g_separator = '.';

std::string ConvertMessage(EConvertError::TReason reason, std::string_view text) {
  switch (reason) {
    case EConvertError::TReason::Empty:
      return "Пустая строка не является числом.";
    case EConvertError::TReason::OutOfRange:
      return "Число " + QuotedText(text) + " вне допустимого диапазона.";
    case EConvertError::TReason::NotANumber:
      break;
  }
  return QuotedText(text) + " не является числом.";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

using TReason = EConvertError::TReason;

// Whether a conversion gave its value, and if not why; small enough to come
// back in registers, while the value goes straight where it belongs.
struct TConverted {
  bool Ok = false;
  TReason Reason = TReason::NotANumber;
};

TConverted Refused(TReason reason) { return {false, reason}; }
constexpr TConverted kConverted{true, TReason::NotANumber};

void ThrowUnless(TConverted c, std::string_view text) {
  if (!c.Ok) throw EConvertError(c.Reason, text);
}

// The C library's correctly rounded value of s, text that passed the syntax
// check. strtold_l sets ERANGE also for a denormal result, so only an
// infinite result is out of range.
TConverted ConvertByLibrary(std::string_view s, char separator, Extended& result) {
  char small[64];
  std::string large;
  char* c_text = small;
  if (s.size() < sizeof small) {
    std::memcpy(small, s.data(), s.size());
    small[s.size()] = '\0';
  } else {
    large.assign(s);
    c_text = large.data();
  }
  if (separator != '.')
    if (char* at = static_cast<char*>(std::memchr(c_text, separator, s.size()))) *at = '.';
  const Extended value = strtold_l(c_text, nullptr, CLocale());
  if (std::isinf(value)) return Refused(TReason::OutOfRange);
  result = value;
  return kConverted;
}

constexpr Extended kPow10[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// 5^-j's inverse modulo 2^64 and the largest multiple of 5^j over it: x is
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
constexpr TPow5Tables kPow5Tables = MakePow5Tables();
constexpr const uint64_t* kInversePow5 = kPow5Tables.Inverse;
constexpr const uint64_t* kMaxMultipleOf5 = kPow5Tables.MaxMultiple;

// Floats, exact for these powers: a float loads in one step, an extended in
// several.
constexpr float kTwoToMinus[] = {
    0x1p0F,   0x1p-1F,  0x1p-2F,  0x1p-3F,  0x1p-4F,  0x1p-5F,  0x1p-6F,
    0x1p-7F,  0x1p-8F,  0x1p-9F,  0x1p-10F, 0x1p-11F, 0x1p-12F, 0x1p-13F,
    0x1p-14F, 0x1p-15F, 0x1p-16F, 0x1p-17F, 0x1p-18F, 0x1p-19F, 0x1p-20F,
    0x1p-21F, 0x1p-22F, 0x1p-23F, 0x1p-24F, 0x1p-25F, 0x1p-26F, 0x1p-27F};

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

__extension__ typedef unsigned __int128 U128;

[[gnu::always_inline]] inline void Store16(char* at, U128 bytes) {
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
[[gnu::always_inline]] inline char* LayOutDigits(const TDigits15& d, bool negative,
                                                 char separator, char* out) {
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
  const U128 digits = static_cast<U128>(last + kZeroChars) << 64 | (first + kZeroChars);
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
  Store16(out + 1, (digits & ~static_cast<U128>(0xFF)) | sep);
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
  const uint64_t n = (odd << j) * decimal_digits_detail::kPow5.P[k];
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
  // "0", the separator, -whole zeros (at most ten), the digits.
  const uint64_t lead = 0x3030303030300030ULL | static_cast<uint64_t>(sep) << 8;
  std::memcpy(out, &lead, sizeof lead);
  std::memcpy(out + 8, &kZeroChars, sizeof kZeroChars);
  std::memcpy(out + 2 - whole, &chars, sizeof chars);
  return out + 2 - whole + count;
}

char* SpecialText(Extended value, char* out) {
  const char* text = value == 0 ? "0" : std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  const size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

}  // namespace

EConvertError::EConvertError(TReason reason, std::string_view text)
    : EConvertError(reason, text, ConvertMessage(reason, text)) {}

EConvertError::EConvertError(TReason reason, std::string_view text, const std::string& message)
    : std::runtime_error(message), reason_(reason), text_(text) {}

char DecimalSeparator() noexcept { return g_separator; }
void SetDecimalSeparator(char separator) noexcept { g_separator = separator; }

char LocaleDecimalSeparator() noexcept {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}

namespace {

// FloatToChars for zeros, infinities, NaNs, denormals, unnormals and the
// magnitudes beyond the common ones; out of line, so that the common path
// keeps to scratch registers.
[[gnu::noinline]] char* FloatToCharsRest(const Extended& value, char separator, char* out) {
  if (value == 0 || !std::isfinite(value)) return SpecialText(value, out);
  return LayOut(RoundTo15Digits(value), separator, out);
}

}  // namespace

char* FloatToChars(const Extended& value, char separator, char* out) {
  // The bits as integers where the value lies: no extended load, and no
  // test on the x87 stack, for a finite normal value.
  uint64_t m;
  uint16_t top;
  std::memcpy(&m, &value, sizeof m);
  std::memcpy(&top, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof top);
  const unsigned biased = top & 0x7fffU;
  if (biased - 1U < 0x7ffeU && (m >> 63) != 0) {
    const int e = static_cast<int>(biased) - 16383 - 63;
    const bool negative = (top >> 15) != 0;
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

std::string FloatToStrByLibrary(Extended value, char separator) {
  char buf[kMaxFloatText];
  if (value == 0 || !std::isfinite(value)) return std::string(buf, SpecialText(value, buf));
  return std::string(buf, LayOut(RoundTo15DigitsByLibrary(value), separator, buf));
}

namespace {

// The mantissa's digits as read so far: up to 19 significant ones exactly.
struct TMantissa {
  uint64_t Digits = 0;
  int Significant = 0;        // from the first non-zero digit on; 20 means more than 19
  size_t FractionDigits = 0;  // all digits after the separator, leading zeros too
  size_t Count = 0;           // all mantissa digits
};

const char* ScanMantissa(const char* p, const char* end, char separator, TMantissa& m) {
  auto take = [&m](char c) {
    if (m.Digits == 0 && c == '0') return;
    if (m.Significant < 19) m.Digits = m.Digits * 10 + static_cast<unsigned>(c - '0');
    m.Significant = m.Significant < 19 ? m.Significant + 1 : 20;
  };
  const char* const wholeStart = p;
  for (; p < end && IsDigit(*p); ++p) take(*p);
  m.Count = static_cast<size_t>(p - wholeStart);
  if (p < end && *p == separator) {
    const char* const fractionStart = ++p;
    for (; p < end && IsDigit(*p); ++p) take(*p);
    m.FractionDigits = static_cast<size_t>(p - fractionStart);
    m.Count += m.FractionDigits;
  }
  return p;
}

uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// How many of the 8 bytes of w (first byte lowest) are digits before the
// first that is not. Borrows and carries run only upwards, from bytes past it.
unsigned LeadingDigits(uint64_t w) {
  const uint64_t nonDigit =
      ((w - 0x3030303030303030ULL) | (w + 0x4646464646464646ULL)) & 0x8080808080808080ULL;
  return nonDigit == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(nonDigit)) / 8;
}

// n (0..8) digit bytes at the start of w, as a number; 0 for none.
uint64_t DigitsValueOrZero(uint64_t w, unsigned n) {
  // Two shifts, so that none is by 64 when n is 0.
  const unsigned half = 4 * (8 - n);
  uint64_t t = ((w - 0x3030303030303030ULL) << half) << half;
  t = t * 10 + (t >> 8);
  return ((t & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
          ((t >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
         32;
}

constexpr std::array<uint64_t, 20> MakePowersOf10() {
  std::array<uint64_t, 20> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<uint64_t, 20> kPow10Int = MakePowersOf10();

// The run of digits at p, before end, in three words of eight bytes
// without a branch: how many (24 means 24 or more) and, for up to 19, their
// value. p + 24 must be readable.
unsigned RunOfDigits(const char* p, const char* end, uint64_t& value) {
  const size_t left = static_cast<size_t>(end - p);
  const auto upTo = [left](unsigned leading, size_t offset) {
    const size_t room = left > offset ? left - offset : 0;
    return leading < room ? leading : static_cast<unsigned>(room);
  };
  const uint64_t w0 = Load8(p);
  const uint64_t w1 = Load8(p + 8);
  const uint64_t w2 = Load8(p + 16);
  const unsigned n0 = upTo(LeadingDigits(w0), 0);
  const unsigned n1 = n0 == 8 ? upTo(LeadingDigits(w1), 8) : 0;
  const unsigned n2 = n1 == 8 ? upTo(LeadingDigits(w2), 16) : 0;
  value = (DigitsValueOrZero(w0, n0) * kPow10Int[n1] + DigitsValueOrZero(w1, n1)) * kPow10Int[n2] +
          DigitsValueOrZero(w2, n2);
  return n0 + n1 + n2;
}

// ScanMantissa eight bytes at a time, for up to 19 digits in all, when 24
// bytes past each run's start lie before readable. Returns nullptr to leave
// the rest to ScanMantissa.
const char* ScanShortMantissa(const char* p, const char* end, const char* readable,
                              char separator, TMantissa& m) {
  if (readable - p < 24) return nullptr;
  uint64_t digits;
  const unsigned whole = RunOfDigits(p, end, digits);
  if (whole > 19) return nullptr;
  p += whole;
  unsigned fraction = 0;
  if (p < end && *p == separator) {
    ++p;
    if (readable - p < 24) return nullptr;
    uint64_t tail;
    fraction = RunOfDigits(p, end, tail);
    if (whole + fraction > 19) return nullptr;
    digits = digits * kPow10Int[fraction] + tail;
    p += fraction;
  }
  // Leading zeros counted as significant: with at most 19 digits in all the
  // value is formed the same way either way.
  m.Digits = digits;
  m.Significant = static_cast<int>(whole + fraction);
  m.FractionDigits = fraction;
  m.Count = whole + fraction;
  return p;
}

constexpr float kSign[] = {1.0F, -1.0F};

// +-q x 2^-k (q < 2^63, k <= 27), exact, written as its bits: the value
// converting q and multiplying by +-2^-k gives (a zero keeps its sign), with
// no extended load or store, which are slow.
[[gnu::always_inline]] inline void StoreExact(uint64_t q, unsigned k, bool negative,
                                              Extended& result) {
  const auto shift = static_cast<unsigned>(std::countl_zero(q));  // 64 for 0
  const uint64_t significand = q << (shift & 63U);
  const unsigned exponent = (16383U + 63U - shift - k) & (q == 0 ? 0U : 0x7fffU);
  const auto signAndExponent =
      static_cast<uint16_t>(exponent | (static_cast<unsigned>(negative) << 15));
  auto* bytes = reinterpret_cast<unsigned char*>(&result);
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
}

// The commonest texts, [sign]digits[separator digits] with at most 7 digits
// on either side, without a branch that depends on their shape: the value
// Convert gives them, by the same operations. False for anything else.
[[gnu::always_inline]] inline bool ConvertShortDecimal(const char* p, const char* end,
                                                      const char* readable, char separator,
                                                      Extended& result) {
  if (readable - p < 18) return false;
  const size_t n = static_cast<size_t>(end - p);
  const bool negative = *p == '-';
  const size_t sign = negative || *p == '+';
  const uint64_t w1 = Load8(p + sign);
  const unsigned leading = LeadingDigits(w1);
  const unsigned whole = leading < n - sign ? leading : static_cast<unsigned>(n - sign);
  const size_t at = sign + whole;
  const bool point = at < n && p[at] == separator;
  const uint64_t w2 = Load8(p + at + 1);
  const unsigned after = LeadingDigits(w2);
  const size_t rest = point ? n - at - 1 : 0;
  const unsigned fraction = after < rest ? after : static_cast<unsigned>(rest);
  if (at + point + fraction != n || whole + fraction == 0 || whole == 8 || fraction == 8)
    return false;
  const uint64_t digits =
      DigitsValueOrZero(w1, whole) * kPow10Int[fraction] + DigitsValueOrZero(w2, fraction);
  // digits / 10^fraction, as Convert forms it; the digits are below 10^14.
  const uint64_t q = digits * kInversePow5[fraction];
  if (q <= kMaxMultipleOf5[fraction]) {
    StoreExact(q, fraction, negative, result);
    return true;
  }
  // 10^fraction read as an integer: the same exact value, loaded faster.
  const Extended magnitude = static_cast<Extended>(static_cast<int64_t>(digits)) /
                             static_cast<Extended>(static_cast<int64_t>(kPow10Int[fraction]));
  // A sign change without a branch.
  result = magnitude * static_cast<Extended>(kSign[negative]);
  return true;
}

// ExactDecimalValue: digits x 10^k in one rounded operation, k the written
// exponent less the fraction digits. When the digits are a multiple of 5^-k
// the quotient is q x 2^k exactly, q = digits / 5^-k: the value the division
// rounds to, formed without it.
[[gnu::always_inline]] inline bool ExactValue(const TDecimalShape& d, Extended& value) {
  if (d.Significant > 19) return false;
  Extended magnitude = 0;
  if (d.Digits != 0) {
    // Both terms are far below the range of long long: the exponent is
    // capped, and the count of fraction digits is compared before it is used.
    if (d.FractionDigits > kExponentCap) return false;
    const long long k = (d.NegativeExponent ? -d.Exponent : d.Exponent) -
                        static_cast<long long>(d.FractionDigits);
    if (k < -27 || k > 27) return false;
    const auto p = static_cast<size_t>(k < 0 ? -k : k);
    if (k >= 0) {
      magnitude = static_cast<Extended>(d.Digits) * kPow10[p];
    } else if (const uint64_t q = d.Digits * kInversePow5[p]; q <= kMaxMultipleOf5[p]) {
      // q <= digits / 5 < 2^63.
      magnitude =
          static_cast<Extended>(static_cast<int64_t>(q)) * static_cast<Extended>(kTwoToMinus[p]);
    } else {
      magnitude = static_cast<Extended>(d.Digits) / kPow10[p];
    }
  }
  value = d.Negative ? -magnitude : magnitude;
  return true;
}

// One pass over the text: the syntax check and, for up to 19 significant
// digits times 10^k with |k| <= 27, the value. The digits and the power are
// then both exact extended values, so one multiplication or division rounds
// once, correctly; everything else goes to the C library. Bytes up to
// readable, at or past the text's end, may be read.
[[gnu::always_inline]] inline TConverted Convert(std::string_view text, const char* readable,
                                                char separator, Extended& result) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (p == end) return Refused(TReason::Empty);
  if (ConvertShortDecimal(p, end, readable, separator, result)) return kConverted;
  const char* const begin = p;

  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  TMantissa m;
  const char* const scanned = ScanShortMantissa(p, end, readable, separator, m);
  p = scanned != nullptr ? scanned : ScanMantissa(p, end, separator, m);
  if (m.Count == 0) return Refused(TReason::NotANumber);
  long long exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentStart = p;
    for (; p < end && IsDigit(*p); ++p)
      if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
    if (p == exponentStart) return Refused(TReason::NotANumber);
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return Refused(TReason::NotANumber);

  TDecimalShape d;
  d.Negative = negative;
  d.Digits = m.Digits;
  d.Significant = static_cast<size_t>(m.Significant);
  d.FractionDigits = m.FractionDigits;
  d.NegativeExponent = exponent < 0;
  d.Exponent = exponent < 0 ? -exponent : exponent;
  if (ExactValue(d, result)) return kConverted;
  return ConvertByLibrary(std::string_view(begin, static_cast<size_t>(end - begin)), separator,
                          result);
}

}  // namespace

Extended StrToFloat(std::string_view text, char separator) {
  Extended value = 0;
  ThrowUnless(Convert(text, text.data() + text.size(), separator, value), text);
  return value;
}

bool TryStrToFloat(std::string_view text, char separator, Extended& value,
                   EConvertError::TReason& reason) {
  const TConverted c = Convert(text, text.data() + text.size(), separator, value);
  reason = c.Reason;
  return c.Ok;
}

bool ExactDecimalValue(const TDecimalShape& d, Extended& value) { return ExactValue(d, value); }

Extended StrToFloatInBuffer(std::string_view text, char separator) {
  Extended value = 0;
  ThrowUnless(Convert(text, text.data() + text.size() + kReadPastText, separator, value), text);
  return value;
}

bool TryStrToFloatInBuffer(std::string_view text, char separator, Extended& value,
                           EConvertError::TReason& reason) {
  const TConverted c = Convert(text, text.data() + text.size() + kReadPastText, separator, value);
  reason = c.Reason;
  return c.Ok;
}

Extended StrToFloatByLibrary(std::string_view text, char separator) {
  TNumberParts parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: throw EConvertError(TReason::Empty, text);
    case TNumberSyntax::NotANumber: throw EConvertError(TReason::NotANumber, text);
    case TNumberSyntax::Number: break;
  }
  const std::string_view s = parts.Text;
  Extended value = 0;
  ThrowUnless(ConvertByLibrary(s, separator, value), text);
  return value;
}
