#include "numbers/text_to_float.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "numbers/blanks.h"
#include "numbers/decimal_product.h"
#include "numbers/extended_bits.h"
#include "numbers/library_reading.h"
#include "numbers/number_syntax.h"
#include "numbers/powers.h"

namespace {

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

// The mantissa's digits as read so far: up to 19 significant ones exactly.
struct TMantissa {
  uint64_t Digits = 0;
  uint64_t LowDigits = 0;     // the 20th to 38th significant digits
  size_t Significant = 0;     // from the first non-zero digit on
  size_t FractionDigits = 0;  // all digits after the separator, leading zeros too
  size_t Count = 0;           // all mantissa digits
};

const char* ScanMantissa(const char* p, const char* end, char separator, TMantissa& m) {
  auto take = [&m](char c) {
    if (m.Digits == 0 && c == '0') return;
    if (m.Significant < 19)
      m.Digits = m.Digits * 10 + static_cast<unsigned>(c - '0');
    else if (m.Significant < 38)
      m.LowDigits = m.LowDigits * 10 + static_cast<unsigned>(c - '0');
    ++m.Significant;
  };
  const char* const wholeStart = p;
  for (; p < end && IsNumberDigit(*p); ++p) take(*p);
  m.Count = static_cast<size_t>(p - wholeStart);
  if (p < end && *p == separator) {
    const char* const fractionStart = ++p;
    for (; p < end && IsNumberDigit(*p); ++p) take(*p);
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
  value =
      (DigitsValueOrZero(w0, n0) * kPowersOf10[n1] + DigitsValueOrZero(w1, n1)) * kPowersOf10[n2] +
      DigitsValueOrZero(w2, n2);
  return n0 + n1 + n2;
}

// ScanMantissa eight bytes at a time, for up to 19 digits in all, when 24
// bytes past each run's start lie before readable. Returns nullptr to leave
// the rest to ScanMantissa.
const char* ScanShortMantissa(const char* p, const char* end, const char* readable, char separator,
                              TMantissa& m) {
  if (readable - p < 24) return nullptr;
  uint64_t digits;
  const unsigned whole = RunOfDigits(p, end, digits);
  if (whole > 19) return nullptr;
  p += whole;
  unsigned fraction = 0;
  size_t zeros = 0;
  if (p < end && *p == separator) {
    ++p;
    // Zeros after the separator with none but zeros before it, as in
    // 0.00000286102294921875: not significant, so not among the 19.
    if (digits == 0)
      while (p < end && *p == '0') ++p, ++zeros;
    if (readable - p < 24) return nullptr;
    uint64_t tail;
    fraction = RunOfDigits(p, end, tail);
    if (whole + fraction > 19) return nullptr;
    digits = digits * kPowersOf10[fraction] + tail;
    p += fraction;
  }
  // Leading zeros counted as significant: with at most 19 digits in all the
  // value is formed the same way either way.
  m.Digits = digits;
  m.Significant = whole + fraction;
  m.FractionDigits = zeros + fraction;
  m.Count = whole + zeros + fraction;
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
  StoreExtendedBits(significand, signAndExponent, result);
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
      DigitsValueOrZero(w1, whole) * kPowersOf10[fraction] + DigitsValueOrZero(w2, fraction);
  // digits / 10^fraction, as Convert forms it; the digits are below 10^14.
  const uint64_t q = digits * kInversePow5[fraction];
  if (q <= kMaxMultipleOf5[fraction]) {
    StoreExact(q, fraction, negative, result);
    return true;
  }
  // 10^fraction read as an integer: the same exact value, loaded faster.
  const Extended magnitude = static_cast<Extended>(static_cast<int64_t>(digits)) /
                             static_cast<Extended>(static_cast<int64_t>(kPowersOf10[fraction]));
  // A sign change without a branch.
  result = magnitude * static_cast<Extended>(kSign[negative]);
  return true;
}

// ExactDecimalValue: digits x 10^k in one rounded operation, k the written
// exponent less the fraction digits. When the digits are a multiple of 5^-k
// the quotient is q x 2^k exactly, q = digits / 5^-k: the value the division
// rounds to, formed without it.
// digits x 10^k for |k| <= 27 in one rounded operation.
[[gnu::always_inline]] inline Extended OneRounding(uint64_t digits, long long k) {
  const auto p = static_cast<size_t>(k < 0 ? -k : k);
  if (k >= 0) return static_cast<Extended>(digits) * kExtendedPowersOf10[p];
  if (const uint64_t q = digits * kInversePow5[p]; q <= kMaxMultipleOf5[p]) {
    // q <= digits / 5 < 2^63.
    return static_cast<Extended>(static_cast<int64_t>(q)) * static_cast<Extended>(kTwoToMinus[p]);
  }
  return static_cast<Extended>(digits) / kExtendedPowersOf10[p];
}

[[gnu::always_inline]] inline bool ExactValue(const TDecimalShape& d, Extended& value) {
  if (d.Significant > 19) return false;
  Extended magnitude = 0;
  if (d.Digits != 0) {
    // Both terms are far below the range of long long: the exponent is
    // capped, and the count of fraction digits is compared before it is used.
    if (d.FractionDigits > kExponentCap) return false;
    const long long k =
        (d.NegativeExponent ? -d.Exponent : d.Exponent) - static_cast<long long>(d.FractionDigits);
    if (k < -27 || k > 27) return false;
    magnitude = OneRounding(d.Digits, k);
  }
  value = d.Negative ? -magnitude : magnitude;
  return true;
}

// ExactValue's refusals that the 128-bit product still reads: up to 38
// significant digits times any power of ten, and more digits where the
// first 38 and the same plus one unit in the 38th round alike (the text's
// value lies between, and rounding keeps order). An exponent at its cap, or
// that many digits, is left to the C library. Out of line: the common texts
// never come here, and their reading stays as tight as it was.
[[gnu::noinline]] TProductReading ProductValue(const TDecimalShape& d, Extended& value) {
  if (d.Digits == 0 || d.Exponent >= kExponentCap || d.FractionDigits > kExponentCap ||
      d.Significant > kExponentCap)
    return TProductReading::Undecided;
  long long k =
      (d.NegativeExponent ? -d.Exponent : d.Exponent) - static_cast<long long>(d.FractionDigits);
  if (d.Significant <= 19) return ProductDecimalValue(d.Digits, k, d.Negative, value);
  const size_t kept = d.Significant < 38 ? d.Significant : 38;
  const TUInt128 digits = static_cast<TUInt128>(d.Digits) * kPowersOf10[kept - 19] + d.LowDigits;
  if (d.Significant <= 38) return ProductDecimalValue(digits, k, d.Negative, value);
  k += static_cast<long long>(d.Significant) - 38;
  Extended low = 0;
  Extended high = 0;
  const TProductReading lowReading = ProductDecimalValue(digits, k, d.Negative, low);
  const TProductReading highReading = ProductDecimalValue(digits + 1, k, d.Negative, high);
  if (lowReading != highReading || (lowReading == TProductReading::Value && low != high))
    return TProductReading::Undecided;
  value = low;
  return lowReading;
}

// One pass over the text: the syntax check and, for up to 19 significant
// digits times 10^k with |k| <= 27, the value. The digits and the power are
// then both exact extended values, so one multiplication or division rounds
// once, correctly; the rest by a 128-bit product where its check decides,
// and what it cannot decide by the C library. Bytes up to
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
    for (; p < end && IsNumberDigit(*p); ++p)
      if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
    if (p == exponentStart) return Refused(TReason::NotANumber);
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return Refused(TReason::NotANumber);

  TDecimalShape d;
  d.Negative = negative;
  d.Digits = m.Digits;
  d.LowDigits = m.LowDigits;
  d.Significant = static_cast<size_t>(m.Significant);
  d.FractionDigits = m.FractionDigits;
  d.NegativeExponent = exponent < 0;
  d.Exponent = exponent < 0 ? -exponent : exponent;
  if (ExactValue(d, result)) return kConverted;
  switch (ProductValue(d, result)) {
    case TProductReading::Value: return kConverted;
    case TProductReading::OutOfRange: return Refused(TReason::OutOfRange);
    case TProductReading::Undecided: break;
  }
  if (!ReadByLibrary(std::string_view(begin, static_cast<size_t>(end - begin)), separator, result))
    return Refused(TReason::OutOfRange);
  return kConverted;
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

TProductReading ProductDecimalShapeValue(const TDecimalShape& d, Extended& value) {
  return ProductValue(d, value);
}

bool TryStrToFloatReadingTo(std::string_view text, const char* readable, char separator,
                            Extended& value, EConvertError::TReason& reason) {
  const TConverted c = Convert(text, readable, separator, value);
  reason = c.Reason;
  return c.Ok;
}
