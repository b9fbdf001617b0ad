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
#include <emmintrin.h>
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
constexpr std::array<int64_t, 56> kSignedPow5 = MakeSignedPowersOf5();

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
constexpr std::array<float, 55> kPow2 = MakePowersOf2();

// 32 bytes of 0xFF, then 32 of 0: 16 bytes loaded from 32 - count + offset
// are 0xFF where offset + their index is below count.
alignas(64) constexpr unsigned char kPrefixBytes[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

[[gnu::always_inline]] inline __m128i Load16(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// One bit a byte, for the 32 bytes at p: which are not digits, which are the
// separator, 'E' or 'e', '+' or '-', '-'.
struct TByteClasses {
  uint64_t NonDigit;
  uint64_t Separator;
  uint64_t Exponent;
  uint64_t Sign;
  uint64_t Minus;
};

[[gnu::always_inline]] inline TByteClasses ClassifyBytes(const char* p, char separator) {
  const __m128i lo = Load16(p);
  const __m128i hi = Load16(p + 16);
  const auto bits = [](__m128i l, __m128i h) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(l)) |
                                 (static_cast<uint32_t>(_mm_movemask_epi8(h)) << 16));
  };
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const auto digit = [zero, nine](__m128i x) {
    const __m128i d = _mm_sub_epi8(x, zero);
    return _mm_cmpeq_epi8(_mm_min_epu8(d, nine), d);
  };
  const __m128i sep = _mm_set1_epi8(separator);
  // 'E' | 0x20 is 'e', and no other byte but 'e' itself turns into it.
  const __m128i lower = _mm_set1_epi8(0x20);
  const __m128i e = _mm_set1_epi8('e');
  const __m128i minus = _mm_set1_epi8('-');
  const __m128i plus = _mm_set1_epi8('+');
  const __m128i minusLo = _mm_cmpeq_epi8(lo, minus);
  const __m128i minusHi = _mm_cmpeq_epi8(hi, minus);
  TByteClasses c;
  c.NonDigit = ~bits(digit(lo), digit(hi));
  c.Separator = bits(_mm_cmpeq_epi8(lo, sep), _mm_cmpeq_epi8(hi, sep));
  c.Exponent = bits(_mm_cmpeq_epi8(_mm_or_si128(lo, lower), e),
                    _mm_cmpeq_epi8(_mm_or_si128(hi, lower), e));
  c.Sign = bits(_mm_or_si128(minusLo, _mm_cmpeq_epi8(lo, plus)),
                _mm_or_si128(minusHi, _mm_cmpeq_epi8(hi, plus)));
  c.Minus = bits(minusLo, minusHi);
  return c;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// A separator that cannot be read as part of a number nor trimmed as a
// blank: any other is left to Convert to sort out.
bool IsPlainSeparator(char c) {
  return !IsDigit(c) && !IsSign(c) && (c | 0x20) != 'e' && !IsBlank(c);
}

// The first sixteen of count digits at m, with the byte at cut (the
// separator, or one past the digits) dropped and zeros after the last, as
// two numbers of eight digits. From cut on each byte comes from one further
// on; then digit pairs, fours and eights, the first digit the highest.
struct TSixteenDigits {
  uint32_t High;
  uint32_t Low;
};

[[gnu::always_inline]] inline TSixteenDigits SixteenDigits(const char* m, unsigned cut,
                                                           unsigned count) {
  const __m128i a = Load16(m);
  const __m128i b = Load16(m + 1);
  const __m128i values = _mm_and_si128(
      _mm_sub_epi8(_mm_xor_si128(b, _mm_and_si128(_mm_xor_si128(a, b),
                                                  Load16(kPrefixBytes + 32 - cut))),
                   _mm_set1_epi8('0')),
      Load16(kPrefixBytes + 32 - count));
  const __m128i pairs =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)),
                                    _mm_set1_epi16(10)),
                    _mm_srli_epi16(values, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                        _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000));
  return {static_cast<uint32_t>(_mm_cvtsi128_si32(eights)),
          static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)))};
}

// A plain text read, its value not yet formed: +-Mantissa x 10^K, the sign
// on the power of five.
struct TPlainNumber {
  int64_t Mantissa;
  int64_t SignedPow5;  // +-5^|K|
  int K;
};

// The texts of up to 32 bytes [sign]digits[sep digits][(E|e)[sign]digits]
// with 1 to 17 mantissa digits, at most 2 exponent digits and, the mantissa
// taken as 17 digits with zeros after the text's own, a power of ten within
// 10^+-27, read without a branch on their shape. False for anything else,
// Convert's to read. The text is not empty, kReadPastText bytes past its
// end are readable, and the separator is none of the bytes a number is
// made of.
[[gnu::always_inline]] inline bool ReadPlain(const char* p, size_t n, char separator,
                                             TPlainNumber& number) {
  if (n > 32) return false;
  const TByteClasses c = ClassifyBytes(p, separator);
  const uint64_t in = ~(~0ULL << n);
  const uint64_t sign = c.Sign & in;
  const uint64_t s = sign & 1;
  // The first separator and exponent mark, and the exponent's sign: these,
  // in that order, are all the bytes past the sign that may be other than
  // digits; a second separator or mark is one that is not.
  const uint64_t separatorBit = c.Separator & in & (0 - (c.Separator & in));
  const uint64_t exponentBit = c.Exponent & in & (0 - (c.Exponent & in));
  const uint64_t exponentSignBit = (exponentBit << 1) & sign;
  const uint64_t odd = c.NonDigit & in & ~s;
  const bool inOrder = separatorBit < exponentBit || exponentBit == 0;
  const auto end = static_cast<unsigned>(n);
  const auto separatorAt = static_cast<unsigned>(__builtin_ctzll(separatorBit | ~in));
  const auto exponentAt = static_cast<unsigned>(__builtin_ctzll(exponentBit | ~in));
  const unsigned hasSeparator = separatorBit != 0;
  const unsigned hasExponent = exponentBit != 0;
  const unsigned exponentStart = exponentAt + hasExponent + (exponentSignBit != 0);
  const unsigned digits = exponentAt - static_cast<unsigned>(s) - hasSeparator;
  const unsigned exponentDigits = end - exponentStart;
  if (!((odd == (separatorBit | exponentBit | exponentSignBit)) & inOrder &
        (digits - 1 < 17) & (exponentDigits <= 2) & (exponentDigits >= hasExponent)))
    return false;
  const unsigned whole =
      (separatorAt < exponentAt ? separatorAt : exponentAt) - static_cast<unsigned>(s);
  uint16_t exponentBytes;
  std::memcpy(&exponentBytes, p + exponentStart, sizeof exponentBytes);
  const unsigned two = 0U - (exponentDigits == 2);
  const unsigned e0 = ((exponentBytes & 0xFFU) - '0') & (0U - hasExponent);
  const unsigned e1 = ((exponentBytes >> 8) - '0') & two;
  const unsigned exponentValue = e0 + ((e0 * 9 + e1) & two);
  const unsigned flip = 0U - ((c.Minus & exponentSignBit) != 0);
  // The value is the 17 digits, zeros after the text's own, times 10^k.
  const int k = static_cast<int>((exponentValue ^ flip) - flip) + static_cast<int>(whole) - 17;
  if (k < -27 || k > 27) return false;

  const char* const m = p + s;
  const unsigned cut = separatorAt - static_cast<unsigned>(s);
  const TSixteenDigits first16 = SixteenDigits(m, cut, digits);
  // The 17th digit, if there is one.
  const unsigned last = (static_cast<unsigned char>(m[16 + (cut <= 16)]) - '0') & (0U - (digits > 16));
  const uint64_t mantissa = first16.High * 1000000000ULL + first16.Low * 10ULL + last;

  number.Mantissa = static_cast<int64_t>(mantissa);  // below 10^17
  number.SignedPow5 = kSignedPow5[2 * static_cast<size_t>(k < 0 ? -k : k) + (p[0] == '-')];
  number.K = k;
  return true;
}

// ReadPlain for the commonest texts, [sign]digits[sep digits] in at most 16
// bytes, with half its work; false for any other text, which ReadPlain may
// still read.
[[gnu::always_inline]] inline bool ReadShortPlain(const char* p, size_t n, char separator,
                                                  TPlainNumber& number) {
  if (n - 1 >= 16) return false;
  const __m128i bytes = Load16(p);
  const __m128i d = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const auto digit =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
  const auto separators =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(separator))));
  const uint32_t in = (1U << n) - 1;
  const auto s = static_cast<unsigned>(IsSign(p[0]));
  // Past the sign, every byte a digit but at most one separator.
  const uint32_t odd = ~digit & in & ~s;
  const uint32_t separatorBit = odd & (0U - odd);
  const unsigned hasSeparator = separatorBit != 0;
  const auto end = static_cast<unsigned>(n);
  const unsigned digits = end - s - hasSeparator;
  if (!((odd == (separatorBit & separators)) & (digits != 0))) return false;
  const auto separatorAt = static_cast<unsigned>(__builtin_ctz(separatorBit | ~in));
  const unsigned whole = separatorAt - s;
  // The value is the 16 digits, zeros after the text's own, times 10^k.
  const int k = static_cast<int>(whole) - 16;
  const TSixteenDigits first16 = SixteenDigits(p + s, whole, digits);
  number.Mantissa = static_cast<int64_t>(first16.High * 100000000ULL + first16.Low);
  number.SignedPow5 = kSignedPow5[2 * static_cast<size_t>(-k) + (p[0] == '-')];
  number.K = k;
  return true;
}

// The value ExactValue gives the number read: 10^k is 5^k x 2^k, the one
// rounding is by 5^|k|, which carries the sign (a zero keeps it), and the
// power of two is exact.
[[gnu::always_inline]] inline void PlainValue(const TPlainNumber& number, Extended& result) {
  const auto magnitude = static_cast<Extended>(number.Mantissa);
  const auto pow5 = static_cast<Extended>(number.SignedPow5);
  const Extended rounded = number.K <= 0 ? magnitude / pow5 : magnitude * pow5;
  result = rounded * static_cast<Extended>(kPow2[static_cast<size_t>(number.K + 27)]);
}

// The short texts the cheap way, the others the full way: a text that
// ReadShortPlain refuses may still be plain.
[[gnu::always_inline]] inline bool ReadAnyPlain(const char* p, size_t n, char separator,
                                                TPlainNumber& number) {
  return ReadShortPlain(p, n, separator, number) ||
         (n != 0 && ReadPlain(p, n, separator, number));
}

[[gnu::always_inline]] inline bool ConvertPlain(const char* p, size_t n, char separator,
                                                Extended& result) {
  TPlainNumber number;
  if (!ReadAnyPlain(p, n, separator, number)) return false;
  PlainValue(number, result);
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
  if (IsPlainSeparator(separator) && ConvertPlain(text.data(), text.size(), separator, value))
    return value;
  ThrowUnless(Convert(text, text.data() + text.size() + kReadPastText, separator, value), text);
  return value;
}

bool TryStrToFloatInBuffer(std::string_view text, char separator, Extended& value,
                           EConvertError::TReason& reason) {
  if (IsPlainSeparator(separator) && ConvertPlain(text.data(), text.size(), separator, value))
    return true;
  const TConverted c = Convert(text, text.data() + text.size() + kReadPastText, separator, value);
  reason = c.Reason;
  return c.Ok;
}

unsigned TryStrToFloatsInBuffer(const std::string_view* texts, size_t count, char separator,
                                Extended* const* values) {
  if (count > kMaxTexts || !IsPlainSeparator(separator)) return 0;
  // All texts read first, then all values formed: each step's chain of
  // dependent operations then overlaps with the next text's.
  TPlainNumber numbers[kMaxTexts];
  unsigned read = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view t = texts[i];
    read |= static_cast<unsigned>(ReadAnyPlain(t.data(), t.size(), separator, numbers[i])) << i;
  }
  for (size_t i = 0; i < count; ++i)
    if ((read >> i) & 1) PlainValue(numbers[i], *values[i]);
  return read;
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
