#include "numbers/buffer_reading.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "numbers/blanks.h"
#include "numbers/decimal_product.h"
#include "numbers/extended_bits.h"
#include "numbers/number_syntax.h"
#include "numbers/powers.h"
#include "numbers/text_to_float.h"

namespace {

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
  c.Exponent =
      bits(_mm_cmpeq_epi8(_mm_or_si128(lo, lower), e), _mm_cmpeq_epi8(_mm_or_si128(hi, lower), e));
  c.Sign = bits(_mm_or_si128(minusLo, _mm_cmpeq_epi8(lo, plus)),
                _mm_or_si128(minusHi, _mm_cmpeq_epi8(hi, plus)));
  c.Minus = bits(minusLo, minusHi);
  return c;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// A separator that cannot be read as part of a number nor trimmed as a
// blank: any other is left to StrToFloat's reading to sort out.
bool IsPlainSeparator(char c) {
  return !IsNumberDigit(c) && !IsSign(c) && (c | 0x20) != 'e' && !IsBlank(c);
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
      _mm_sub_epi8(
          _mm_xor_si128(b, _mm_and_si128(_mm_xor_si128(a, b), Load16(kPrefixBytes + 32 - cut))),
          _mm_set1_epi8('0')),
      Load16(kPrefixBytes + 32 - count));
  const __m128i pairs = _mm_add_epi16(
      _mm_mullo_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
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
// with 1 to 17 mantissa digits and at most 4 exponent digits, read without a
// branch on their shape; K is the power of ten with the mantissa taken as 17
// digits, zeros after the text's own, and may lie past 10^+-27 (see
// IsWide). False for anything else, for StrToFloat's reading. The text is
// not empty, kReadPastText bytes past its end are readable, and the
// separator is none of the bytes a number is made of.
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
  if (!((odd == (separatorBit | exponentBit | exponentSignBit)) & inOrder & (digits - 1 < 17) &
        (exponentDigits <= 4) & (exponentDigits >= hasExponent)))
    return false;
  const unsigned whole =
      (separatorAt < exponentAt ? separatorAt : exponentAt) - static_cast<unsigned>(s);
  // The exponent's digits moved to the top of four bytes, zeros below them
  // (none at all without an exponent), the first digit the highest.
  uint32_t exponentBytes;
  std::memcpy(&exponentBytes, p + exponentStart, sizeof exponentBytes);
  const auto e = static_cast<uint32_t>(static_cast<uint64_t>(exponentBytes - 0x30303030U)
                                       << (8 * (4 - exponentDigits)));
  const unsigned exponentValue =
      (e & 0xFFU) * 1000 + ((e >> 8) & 0xFFU) * 100 + ((e >> 16) & 0xFFU) * 10 + (e >> 24);
  const unsigned flip = 0U - ((c.Minus & exponentSignBit) != 0);
  // The value is the 17 digits, zeros after the text's own, times 10^k.
  const int k = static_cast<int>((exponentValue ^ flip) - flip) + static_cast<int>(whole) - 17;
  const int magnitude = k < 0 ? -k : k;

  const char* const m = p + s;
  const unsigned cut = separatorAt - static_cast<unsigned>(s);
  const TSixteenDigits first16 = SixteenDigits(m, cut, digits);
  // The 17th digit, if there is one.
  const unsigned last =
      (static_cast<unsigned char>(m[16 + (cut <= 16)]) - '0') & (0U - (digits > 16));
  const uint64_t mantissa = first16.High * 1000000000ULL + first16.Low * 10ULL + last;

  number.Mantissa = static_cast<int64_t>(mantissa);  // below 10^17
  // Past 10^+-27 only the sign is taken from it.
  number.SignedPow5 =
      kSignedPowersOf5[2 * static_cast<size_t>(magnitude < 27 ? magnitude : 27) + (p[0] == '-')];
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
  const auto digit = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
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
  number.SignedPow5 = kSignedPowersOf5[2 * static_cast<size_t>(-k) + (p[0] == '-')];
  number.K = k;
  return true;
}

// ReadPlain for the short texts with an exponent, as scaled data print
// ("3E-10", "-7e+300", "1.5e-2345"): [sign]digits[sep digits](E|e)[sign]digits
// in at most 16 bytes, with half its work: one load of sixteen bytes, the
// digits taken as 16 with zeros after. False for any other text, which
// ReadPlain may still read.
[[gnu::always_inline]] inline bool ReadShortExponentPlain(const char* p, size_t n, char separator,
                                                          TPlainNumber& number) {
  if (n - 3 >= 14) return false;
  const __m128i bytes = Load16(p);
  const __m128i d = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const auto digit = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
  const auto separators =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(separator))));
  // 'E' | 0x20 is 'e', and no other byte but 'e' itself turns into it.
  const auto marks = static_cast<uint32_t>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('e'))));
  const __m128i minus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
  const auto signs = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_or_si128(minus, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')))));
  const auto minuses = static_cast<uint32_t>(_mm_movemask_epi8(minus));
  const uint32_t in = (1U << n) - 1;
  const uint32_t sign = signs & in;
  const uint32_t s = sign & 1;
  // Past the sign: digits, at most one separator, then one mark and its
  // sign, in that order.
  const uint32_t separatorBit = separators & in & (0U - (separators & in));
  const uint32_t exponentBit = marks & in & (0U - (marks & in));
  const uint32_t exponentSignBit = (exponentBit << 1) & sign;
  const uint32_t odd = ~digit & in & ~s;
  const auto separatorAt = static_cast<unsigned>(__builtin_ctz(separatorBit | ~in));
  const auto exponentAt = static_cast<unsigned>(__builtin_ctz(exponentBit | ~in));
  const unsigned hasSeparator = separatorBit != 0;
  const unsigned exponentStart = exponentAt + 1 + (exponentSignBit != 0);
  const unsigned digits = exponentAt - s - hasSeparator;
  const unsigned exponentDigits = static_cast<unsigned>(n) - exponentStart;
  if (!((odd == (separatorBit | exponentBit | exponentSignBit)) & (exponentBit != 0) &
        (separatorBit < exponentBit) & (digits != 0) & (exponentDigits - 1 < 4)))
    return false;
  const unsigned whole = (hasSeparator != 0 ? separatorAt : exponentAt) - s;
  // The exponent's digits moved to the top of four bytes, zeros below them,
  // the first digit the highest.
  uint32_t exponentBytes;
  std::memcpy(&exponentBytes, p + exponentStart, sizeof exponentBytes);
  const auto e = static_cast<uint32_t>(static_cast<uint64_t>(exponentBytes - 0x30303030U)
                                       << (8 * (4 - exponentDigits)));
  const unsigned exponentValue =
      (e & 0xFFU) * 1000 + ((e >> 8) & 0xFFU) * 100 + ((e >> 16) & 0xFFU) * 10 + (e >> 24);
  const unsigned flip = 0U - ((minuses & exponentSignBit) != 0);
  // The value is the 16 digits, zeros after the text's own, times 10^k.
  const int k = static_cast<int>((exponentValue ^ flip) - flip) + static_cast<int>(whole) - 16;
  const int magnitude = k < 0 ? -k : k;
  const TSixteenDigits first16 = SixteenDigits(p + s, separatorAt - s, digits);
  number.Mantissa = static_cast<int64_t>(first16.High * 100000000ULL + first16.Low);
  // Past 10^+-27 only the sign is taken from it.
  number.SignedPow5 =
      kSignedPowersOf5[2 * static_cast<size_t>(magnitude < 27 ? magnitude : 27) + (p[0] == '-')];
  number.K = k;
  return true;
}

// ReadLongPlain's refusal of the texts that put zeros before their digits,
// as exact decimals of small binary fractions print
// ("0.00000286102294921875"): [sign]digits sep digits in 17 to 32 bytes,
// every digit before the first non-zero one a zero and that one after the
// separator (at separatorBit), at most 18 digits from it on, taken as 18
// with zeros after. digit marks the digits among the text's bytes. False
// for any other text. Out of line: few texts come here.
[[gnu::noinline]] bool ReadFractionDigits(const char* p, size_t n, uint64_t digit,
                                          uint64_t separatorBit, unsigned separatorAt,
                                          TPlainNumber& number) {
  const __m128i zero = _mm_set1_epi8('0');
  const uint64_t zeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p), zero))) |
                         (static_cast<uint64_t>(static_cast<uint32_t>(
                              _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p + 16), zero))))
                          << 16);
  const uint64_t in = ~(~0ULL << n);
  const uint64_t significant = digit & ~zeros & in;
  const uint64_t first = significant & (0 - significant);
  const auto firstAt = static_cast<unsigned>(__builtin_ctzll(first | ~in));
  const unsigned count = static_cast<unsigned>(n) - firstAt;
  if (!((first > separatorBit) & (count <= 18))) return false;
  const char* const m = p + firstAt;
  // No separator among the digits: the cut lies past the sixteen.
  const TSixteenDigits first16 = SixteenDigits(m, 16, count);
  const unsigned d16 = (static_cast<unsigned char>(m[16]) - '0') & (0U - (count > 16));
  const unsigned d17 = (static_cast<unsigned char>(m[17]) - '0') & (0U - (count > 17));
  // count digits after firstAt - separatorAt - 1 zeros past the separator,
  // then zeros to 18.
  const int k = static_cast<int>(separatorAt) + 1 - static_cast<int>(firstAt) - 18;
  const int magnitude = -k;
  number.Mantissa = static_cast<int64_t>(first16.High * 10000000000ULL + first16.Low * 100ULL +
                                         d16 * 10ULL + d17);
  // Past 10^-27 only the sign is taken from it.
  number.SignedPow5 =
      kSignedPowersOf5[2 * static_cast<size_t>(magnitude < 27 ? magnitude : 27) + (p[0] == '-')];
  number.K = k;
  return true;
}

// ReadPlain for the long texts that programs print, [sign]digits[sep digits]
// in 17 to 32 bytes with at most 18 digits, with a third of its work: no
// exponent to find, and the digits taken as 18 with zeros after the text's
// own, which 2^63 still holds; and more digits where all before the last 18
// are zeros (ReadFractionDigits). False for any other text, which ReadPlain
// may still read.
[[gnu::always_inline]] inline bool ReadLongPlain(const char* p, size_t n, char separator,
                                                 TPlainNumber& number) {
  if (n - 17 >= 16) return false;
  // An exponent mark where ReadPlain's (at most two digits and a sign after
  // it) stand turns the text away before any other work: a zero byte of
  // mark among the three bytes before the last.
  uint32_t tail;
  std::memcpy(&tail, p + n - 4, sizeof tail);
  const uint32_t mark = (tail | 0x20202020U) ^ 0x65656565U;
  if (((mark - 0x01010101U) & ~mark & 0x00808080U) != 0) return false;
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i lo = _mm_sub_epi8(Load16(p), _mm_set1_epi8('0'));
  const __m128i hi = _mm_sub_epi8(Load16(p + 16), _mm_set1_epi8('0'));
  const uint64_t digit =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(lo, nine), lo))) |
      (static_cast<uint64_t>(
           static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(hi, nine), hi))))
       << 16);
  const uint64_t in = ~(~0ULL << n);
  const auto s = static_cast<unsigned>(IsSign(p[0]));
  // Past the sign, every byte a digit but at most one, the separator.
  const uint64_t odd = ~digit & in & ~static_cast<uint64_t>(s);
  const uint64_t separatorBit = odd & (0 - odd);
  const unsigned hasSeparator = separatorBit != 0;
  const auto separatorAt = static_cast<unsigned>(__builtin_ctzll(separatorBit | ~in));
  const unsigned digits = static_cast<unsigned>(n) - s - hasSeparator;
  const bool shape = (odd == separatorBit) & ((p[separatorAt] == separator) | (hasSeparator == 0));
  if (!(shape & (digits <= 18)))
    return shape & (hasSeparator != 0) &&
           ReadFractionDigits(p, n, digit, separatorBit, separatorAt, number);
  const char* const m = p + s;
  const unsigned whole = separatorAt - s;
  const TSixteenDigits first16 = SixteenDigits(m, whole, digits);
  // The 17th and 18th digits, zero past the text's own, from one word
  // loaded before the separator is found: no load waits on its place.
  uint32_t after16;
  std::memcpy(&after16, m + 16, sizeof after16);
  const unsigned d16 = (((after16 >> (8 * (whole <= 16))) & 0xFFU) - '0') & (0U - (digits > 16));
  const unsigned d17 =
      (((after16 >> (8 + 8 * (whole <= 17))) & 0xFFU) - '0') & (0U - (digits > 17));
  const int k = static_cast<int>(whole) - 18;
  number.Mantissa = static_cast<int64_t>(first16.High * 10000000000ULL + first16.Low * 100ULL +
                                         d16 * 10ULL + d17);
  number.SignedPow5 = kSignedPowersOf5[2 * static_cast<size_t>(-k) + (p[0] == '-')];
  number.K = k;
  return true;
}

// A number read whose power of ten lies past 10^+-27, for WideValue.
[[gnu::always_inline]] inline bool IsWide(const TPlainNumber& number) {
  return static_cast<unsigned>(number.K + 27) > 54;
}

// A wide number's value by the 128-bit product, the correctly rounded one
// that StrToFloat's reading gives too; false, result untouched, where the
// product cannot decide or the value is out of range: StrToFloat's reading
// then says which. Written as bits straight into result: an extended stored
// and loaded back on the way would wait for the store.
[[gnu::noinline]] bool WideValue(const TPlainNumber& number, Extended& result) {
  const bool negative = number.SignedPow5 < 0;
  if (number.Mantissa == 0) {
    const uint64_t significand = 0;
    const auto signAndExponent = static_cast<uint16_t>(static_cast<unsigned>(negative) << 15);
    StoreExtendedBits(significand, signAndExponent, result);
    return true;
  }
  // It writes result only for a value.
  return ProductDecimalValue(static_cast<uint64_t>(number.Mantissa), number.K, negative, result) ==
         TProductReading::Value;
}

// The value ExactDecimalValue gives the number read: 10^k is 5^k x 2^k, the one
// rounding is by 5^|k|, which carries the sign (a zero keeps it), and the
// power of two is exact.
[[gnu::always_inline]] inline void PlainValue(const TPlainNumber& number, Extended& result) {
  const auto magnitude = static_cast<Extended>(number.Mantissa);
  const auto pow5 = static_cast<Extended>(number.SignedPow5);
  const Extended rounded = number.K <= 0 ? magnitude / pow5 : magnitude * pow5;
  result = rounded * static_cast<Extended>(kPowersOf2[static_cast<size_t>(number.K + 27)]);
}

// Up to 16 bytes ReadShortPlain and ReadShortExponentPlain read all that
// ReadPlain would; past 16, the long texts without an exponent (and those
// with zeros before a fraction's digits) the cheap way, the others the full
// way.
[[gnu::always_inline]] inline bool ReadAnyPlain(const char* p, size_t n, char separator,
                                                TPlainNumber& number) {
  if (n <= 16)
    return ReadShortPlain(p, n, separator, number) ||
           ReadShortExponentPlain(p, n, separator, number);
  return ReadLongPlain(p, n, separator, number) || ReadPlain(p, n, separator, number);
}

[[gnu::always_inline]] inline bool ConvertPlain(const char* p, size_t n, char separator,
                                                Extended& result) {
  TPlainNumber number;
  if (!ReadAnyPlain(p, n, separator, number)) return false;
  if (IsWide(number)) return WideValue(number, result);
  PlainValue(number, result);
  return true;
}

}  // namespace

bool TryStrToFloatInBuffer(std::string_view text, char separator, Extended& value,
                           EConvertError::TReason& reason) {
  if (IsPlainSeparator(separator) && ConvertPlain(text.data(), text.size(), separator, value))
    return true;
  return TryStrToFloatReadingTo(text, text.data() + text.size() + kReadPastText, separator, value,
                                reason);
}

bool TryStrToFloatLeftUnread(std::string_view text, char separator, Extended& value,
                             EConvertError::TReason& reason) {
  return TryStrToFloatReadingTo(text, text.data() + text.size() + kReadPastText, separator, value,
                                reason);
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
  // The wide ones after the rest, so that no call breaks the plain loop.
  unsigned wide = 0;
  for (size_t i = 0; i < count; ++i)
    if ((read >> i) & 1) {
      if (IsWide(numbers[i]))
        wide |= 1U << i;
      else
        PlainValue(numbers[i], *values[i]);
    }
  for (; wide != 0; wide &= wide - 1) {
    const auto i = static_cast<unsigned>(__builtin_ctz(wide));
    if (!WideValue(numbers[i], *values[i])) read &= ~(1U << i);
  }
  return read;
}
