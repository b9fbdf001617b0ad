#include "numbers/round_trip_text.h"

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/decimal_digits.h"
#include "numbers/extended_bits.h"
#include "numbers/int128.h"
#include "numbers/powers.h"
#include "numbers/wide_digits.h"

namespace {

constexpr int kMaxDigits = 21;
constexpr uint64_t kTopBit = 1ULL << 63;

// powers.h's tables, indexed by the int exponents used here.
constexpr uint64_t Pow10(int k) { return kPowersOf10[static_cast<size_t>(k)]; }
constexpr uint64_t Pow5(int k) { return kPowersOf5[static_cast<size_t>(k)]; }

constexpr TUInt128 k1e20 = static_cast<TUInt128>(Pow10(19)) * 10;
constexpr TUInt128 k1e21 = k1e20 * 10;

// Significant digits (the first not '0', none of them a trailing '0') and
// the first one's decimal exponent, laid out as FloatToStr lays out its own.
char* LayOut(bool negative, const char* digits, int count, int exponent, char* out) {
  if (negative) *out++ = '-';
  if (exponent < -5 || exponent > 14) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
      out += count - 1;
    }
    *out++ = 'E';
    unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    if (exponent < 0) *out++ = '-';
    char buf[8];
    int n = 0;
    do {
      buf[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *out++ = buf[--n];
    return out;
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -exponent - 1; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<size_t>(count));
    return out + count;
  }
  const int whole = exponent + 1;
  for (int i = 0; i < whole; ++i) *out++ = i < count ? digits[i] : '0';
  if (count > whole) {
    *out++ = '.';
    std::memcpy(out, digits + whole, static_cast<size_t>(count - whole));
    out += count - whole;
  }
  return out;
}

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of x, at most 22, into digits; returns how many.
int WriteDigits(TUInt128 x, char* digits) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* q = end;
  uint64_t low = static_cast<uint64_t>(x);
  if (x >> 64 != 0) {
    // 10^19 = 5^19 x 2^19, and x is below 2^71: a 64-bit division.
    const TUInt128 high = static_cast<uint64_t>(x >> 19) / Pow5(19);
    low = static_cast<uint64_t>(x - high * Pow10(19));
    // Nineteen digits, zeros in front included.
    for (int i = 0; i < 9; ++i) {
      q -= 2;
      std::memcpy(q, kTwoDigits + 2 * (low % 100), 2);
      low /= 100;
    }
    *--q = static_cast<char>('0' + low);
    low = static_cast<uint64_t>(high);
  }
  while (low >= 100) {
    q -= 2;
    std::memcpy(q, kTwoDigits + 2 * (low % 100), 2);
    low /= 100;
  }
  if (low >= 10) {
    q -= 2;
    std::memcpy(q, kTwoDigits + 2 * low, 2);
  } else {
    *--q = static_cast<char>('0' + low);
  }
  const int n = static_cast<int>(end - q);
  std::memcpy(digits, q, static_cast<size_t>(n));
  return n;
}

// |value| = m x 2^e scaled by 10^Scale: Whole + Cut / Unit exactly, Whole
// of 21 digits; HalfWidth2 is twice the half-distance to the neighbouring
// values, in units of 1 / Unit, within which a decimal reads back.
struct TScaled {
  TUInt128 Whole = 0;
  TUInt128 Cut = 0;
  TUInt128 Unit = 1;
  TUInt128 HalfWidth2 = 0;
  int Scale = 0;
};

// For 10^s beyond 5^27, down to about 1e-32: m x 5^s in three words, the
// cut below 2^shift then at most 118 bits, so that an offset of 64 units
// and four times the distance still fit in 128.
bool ScaleSmallTo(uint64_t m, int e, int s, TScaled& out) {
  if (s > 54) return false;
  const int shift = -e - s;
  if (shift < 1 || shift > 118) return false;
  const TUInt128 power = static_cast<TUInt128>(Pow5(27)) * Pow5(s - 27);
  const TUInt128 low = static_cast<TUInt128>(m) * static_cast<uint64_t>(power);
  const TUInt128 high = static_cast<TUInt128>(m) * static_cast<uint64_t>(power >> 64);
  const TUInt128 bottom = low + (high << 64);
  const TUInt128 top = (high >> 64) + (bottom < low ? 1 : 0);  // below 2^64
  if (shift < 64 && (top >> shift) != 0) return false;         // the quotient would not fit
  out.Whole = (top << (128 - shift)) | (bottom >> shift);
  out.Cut = bottom & ((static_cast<TUInt128>(1) << shift) - 1);
  out.Unit = static_cast<TUInt128>(1) << shift;
  out.HalfWidth2 = power;
  return true;
}

// False where the exact integers would not fit: outside about 1e-32..1e38.
bool ScaleTo(uint64_t m, int e, int s, TScaled& out) {
  out.Scale = s;
  if (s >= 0) {
    if (s > 27) return ScaleSmallTo(m, e, s, out);
    const TUInt128 x = static_cast<TUInt128>(m) * Pow5(s);
    const int shift = -e - s;
    if (shift > 0) {
      if (shift > 64) return false;
      out.Whole = x >> shift;
      out.Cut = x & ((static_cast<TUInt128>(1) << shift) - 1);
      out.Unit = static_cast<TUInt128>(1) << shift;
      out.HalfWidth2 = Pow5(s);
    } else {
      if (-shift > 60) return false;
      out.Whole = x << -shift;
      if (out.Whole >> -shift != x) return false;
      out.Cut = 0;
      out.Unit = 1;
      out.HalfWidth2 = static_cast<TUInt128>(Pow5(s)) << -shift;
    }
    return true;
  }
  if (-s > 19 || e > 63 || e < 0) return false;
  const TUInt128 x = static_cast<TUInt128>(m) << e;
  out.Whole = x / Pow10(-s);
  out.Cut = x - out.Whole * Pow10(-s);
  out.Unit = Pow10(-s);
  out.HalfWidth2 = static_cast<TUInt128>(1) << e;
  return true;
}

// A multiple of 10^j near the scaled value, as the offset of it from Whole
// (in units of 1) and its digits above 10^j.
struct TCandidate {
  TInt128 Offset = 0;
  TUInt128 Digits = 0;
};

// Whether Whole + offset lies where it reads back: within the half-width,
// the bounds themselves when m is even (ties go to the even value). Below a
// power of two the neighbour is half as far.
bool ReadsBack(const TScaled& v, uint64_t m, TInt128 offset) {
  if (offset > 64 || offset < -64) return false;  // the half-width is below 55
  const TInt128 d = offset * static_cast<TInt128>(v.Unit) - static_cast<TInt128>(v.Cut);
  TUInt128 distance2 = static_cast<TUInt128>(d < 0 ? -d : d) * 2;
  if (d < 0 && m == kTopBit) distance2 *= 2;
  return (m & 1) == 0 ? distance2 <= v.HalfWidth2 : distance2 < v.HalfWidth2;
}

// The value rounded to a multiple of 10^j, nearest, ties to even: from the
// digits above 10^j (q) and those below (rem, out of 10^j).
TCandidate Round(const TScaled& v, int j, TUInt128 q, TUInt128 rem) {
  TCandidate c;
  if (j == 0) {
    const TUInt128 twice = 2 * v.Cut;
    const bool up = twice > v.Unit || (twice == v.Unit && (q & 1) != 0);
    c.Offset = up ? 1 : 0;
    c.Digits = q + (up ? 1 : 0);
    return c;
  }
  const TUInt128 power = j < 20 ? static_cast<TUInt128>(Pow10(j)) : k1e20;
  const TUInt128 half = power / 2;
  const bool up = rem > half || (rem == half && (v.Cut != 0 || (q & 1) != 0));
  c.Offset = up ? static_cast<TInt128>(power - rem) : -static_cast<TInt128>(rem);
  c.Digits = q + (up ? 1 : 0);
  return c;
}

// The digits above and below 10^j, the slow way: for any j.
TCandidate RoundAt(const TScaled& v, int j) {
  if (j == 0) return Round(v, 0, v.Whole, 0);
  const TUInt128 power = j < 20 ? static_cast<TUInt128>(Pow10(j)) : k1e20;
  const TUInt128 q = v.Whole / power;
  return Round(v, j, q, v.Whole - q * power);
}

// n / 1000 for n below 2^71, by 64-bit divisions by a constant (which
// compile to multiplications): 1000 = 8 x 125, and the quotient by 125 in
// two halves.
[[gnu::always_inline]] inline uint64_t Thousandths(TUInt128 n) {
  const TUInt128 eighths = n >> 3;
  const auto high = static_cast<uint64_t>(eighths >> 32);
  const uint64_t low = static_cast<uint64_t>(eighths) & 0xFFFFFFFFULL;
  return ((high / 125) << 32) + ((((high % 125) << 32) | low) / 125);
}

// Drops k of q's last digits, the digits of 10^j and up, while they are
// all 0s (down) or all 9s, and j stays below 20.
template <int k>
[[gnu::always_inline]] inline void StripDigits(uint64_t& q, int& j, bool down) {
  constexpr uint64_t power = Pow10(k);
  while (j + k <= kMaxDigits - 1 && q % power == (down ? 0 : power - 1)) {
    q /= power;
    j += k;
  }
}

// Otherwise the nearest multiple of 10^j lies no farther than that of
// 10^(j+1): once one does not read back, no shorter one does. So from 10^1
// up, the digits above 10^3 in 64 bits.
void ShortestFromTheEnd(const TScaled& v, uint64_t m, int& best, TCandidate& chosen) {
  const uint64_t q3 = Thousandths(v.Whole);
  const auto rem3 = static_cast<unsigned>(v.Whole - static_cast<TUInt128>(q3) * 1000);
  for (int j = 1; j <= 2; ++j) {
    const unsigned power = j == 1 ? 10 : 100;
    const TCandidate c =
        Round(v, j, static_cast<TUInt128>(q3) * (1000 / power) + rem3 / power, rem3 % power);
    if (!ReadsBack(v, m, c.Offset)) return;
    best = j;
    chosen = c;
  }
  const TCandidate c = Round(v, 3, q3, rem3);
  if (!ReadsBack(v, m, c.Offset)) return;
  // Past 10^3 the offset stays the same exactly while the digits cut off
  // are 0s (rounding down) or 9s (rounding up); the first other digit moves
  // it by more than the half-width.
  const bool down = c.Offset <= 0;
  uint64_t q = q3;
  int j = 3;
  // Sixteen, eight, four, two, then one at a time: a value that is a short
  // decimal has many such digits.
  StripDigits<16>(q, j, down);
  StripDigits<8>(q, j, down);
  StripDigits<4>(q, j, down);
  StripDigits<2>(q, j, down);
  StripDigits<1>(q, j, down);
  best = j;
  chosen.Offset = c.Offset;
  chosen.Digits = q + (down ? 0 : 1);
}

// The fewest digits' candidate that reads back, for m x 2^e in the range
// ScaleTo covers; false outside it.
bool ShortestFast(uint64_t m, int e, char* digits, int& count, int& exponent) {
  int low = decimal_digits_detail::LowDecimalExponent(e);
  TScaled v;
  if (!ScaleTo(m, e, kMaxDigits - 1 - low, v)) return false;
  if (v.Whole >= k1e21) {
    if (!ScaleTo(m, e, kMaxDigits - 2 - low, v)) return false;
  } else if (v.Whole < k1e20) {
    if (!ScaleTo(m, e, kMaxDigits - low, v)) return false;
  }
  if (v.Whole < k1e20 || v.Whole >= k1e21) return false;

  int best = 0;
  TCandidate chosen = Round(v, 0, v.Whole, 0);
  if (m == kTopBit) {
    // Below a power of two the bounds are lopsided, and a shorter multiple
    // may read back where a longer one does not: try each, shortest first.
    for (int j = kMaxDigits - 1; j > 0; --j) {
      const TCandidate c = RoundAt(v, j);
      if (ReadsBack(v, m, c.Offset)) {
        best = j;
        chosen = c;
        break;
      }
    }
  } else {
    ShortestFromTheEnd(v, m, best, chosen);
  }
  count = WriteDigits(chosen.Digits, digits);
  exponent = count - 1 + best - v.Scale;
  while (count > 1 && digits[count - 1] == '0') --count;
  return true;
}

// A value whose exact decimal has its last significant digit at 10^k with
// 10^k beyond the half-width: no other decimal ending at 10^k or above
// reads back, so its own digits are the fewest. That holds whenever those
// digits fit in 64 bits (then 10^k > |value| / 2^64 >= the half-width):
// integers and short binary fractions, as typed input mostly is.
bool ShortExact(uint64_t m, int e, char* digits, int& count, int& exponent) {
  const int zeros = __builtin_ctzll(m);
  const uint64_t odd = m >> zeros;
  const int power = e + zeros;  // |value| = odd x 2^power
  uint64_t d;
  int places;  // |value| = d x 10^-places
  if (power >= 0) {
    if (power > 63 || (odd >> (63 - power)) > 1) return false;
    d = odd << power;
    if ((d >> power) != odd) return false;
    places = 0;
  } else {
    if (-power > 27 || __builtin_mul_overflow(odd, Pow5(-power), &d)) return false;
    places = -power;
  }
  count = WriteDigits(d, digits);
  exponent = count - 1 - places;
  while (count > 1 && digits[count - 1] == '0') --count;
  return true;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

// The library's p-digit rounding of value: its digits and exponent, and
// whether it reads back.
bool PrintedReadsBack(Extended value, int p, char* digits, int& count, int& exponent) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%de", p - 1);
  char printed[64];
  strfroml(printed, sizeof printed, format, value);
  // The radix character is the locale's: skipped, not trusted.
  const char* s = printed + (printed[0] == '-' ? 1 : 0);
  count = 0;
  for (; *s != '\0' && *s != 'e'; ++s)
    if (*s >= '0' && *s <= '9') digits[count++] = *s;
  exponent = std::atoi(s + 1);
  char text[64];
  std::snprintf(text, sizeof text, "%s%c.%.*se%d", value < 0 ? "-" : "", digits[0], count - 1,
                digits + 1, exponent);
  return SameEncoding(strtold_l(text, nullptr, CLocale()), value);
}

// The library's way for a finite non-zero value: digits and exponent.
void ShortestByLibrary(Extended value, char* digits, int& count, int& exponent) {
  uint64_t m;
  int e;
  bool negative;
  if (DecomposeNormal(value, m, e, negative) && m == kTopBit) {
    // Lopsided bounds: a shorter rounding may read back where a longer one
    // does not, so each in turn.
    for (int p = 1; p <= kMaxDigits; ++p)
      if (PrintedReadsBack(value, p, digits, count, exponent) || p == kMaxDigits) break;
  } else {
    // A rounding to more digits lies no farther away: the fewest that read
    // back are found by halving.
    int low = 1;
    int high = kMaxDigits;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (PrintedReadsBack(value, mid, digits, count, exponent))
        high = mid;
      else
        low = mid + 1;
    }
    PrintedReadsBack(value, low, digits, count, exponent);
  }
  while (count > 1 && digits[count - 1] == '0') --count;
}

}  // namespace

char* FloatToRoundTripChars(const Extended& value, char* out) {
  uint64_t m;
  int e;
  bool negative;
  char digits[24];
  int count = 0;
  int exponent = 0;
  if (DecomposeNormal(value, m, e, negative) &&
      (ShortExact(m, e, digits, count, exponent) || ShortestFast(m, e, digits, count, exponent)))
    return LayOut(negative, digits, count, exponent, out);
  TBinaryValue wide;
  if (DecomposeFinite(value, wide) && ShortestDigitsWide(wide, digits, count, exponent))
    return LayOut(wide.Negative, digits, count, exponent, out);
  return FloatToRoundTripCharsByLibrary(value, out);
}

std::string FloatToRoundTripStr(Extended value) {
  char text[kMaxRoundTripText];
  return std::string(text, FloatToRoundTripChars(value, text));
}

char* FloatToRoundTripCharsByLibrary(const Extended& value, char* out) {
  if (value == 0) {
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return out;
  }
  char digits[24];
  int count = 0;
  int exponent = 0;
  ShortestByLibrary(value, digits, count, exponent);
  return LayOut(std::signbit(value), digits, count, exponent, out);
}
