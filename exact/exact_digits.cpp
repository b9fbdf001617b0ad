/*
 * Turns a GMP rational into 15 significant decimal digits using integer arithmetic alone. The
 * power of ten that brings the quotient into [10^14, 10^15) is estimated, then corrected by
 * retrying the division. The remainder, doubled and compared with the divisor, decides the
 * rounding, and the text is laid out from the resulting digits.
 */
#include "exact/exact_digits.h"

#include <cmath>
#include <cstdlib>

#include "exact/exact_decimal.h"
#include "numbers/int128.h"
#include "numbers/number_text.h"

namespace {

constexpr unsigned long k1e14 = 100000000000000UL;
constexpr unsigned long k1e15 = 1000000000000000UL;

// GCC's 128-bit integer, for quotients of small rationals.
}  // namespace

TDecimal15 Rounded15(unsigned long digits, int half, long exponent, bool negative) {
  if (half > 0 || (half == 0 && digits % 2 != 0)) ++digits;
  // Rounding up 999999999999999 gives 10^15, sixteen digits; it becomes 10^14 with the exponent
  // one higher.
  if (digits == k1e15) {
    digits = k1e14;
    ++exponent;
  }
  TDecimal15 out;
  out.Negative = negative;
  out.Exponent = static_cast<int>(exponent);
  for (int i = 14; i >= 0; --i, digits /= 10) out.Digits[i] = static_cast<char>('0' + digits % 10);
  out.Count = 15;
  while (out.Count > 1 && out.Digits[out.Count - 1] == '0') --out.Count;
  return out;
}

TDecimal15 RoundExactTo15Digits(const mpq_class& value) {
  // The sign is set aside so that the floor division below cuts magnitudes, and both signs round
  // alike.
  const mpz_class n = abs(value.get_num());
  const mpz_class& d = value.get_den();
  // log10(n / d) lies within a bit of the difference of the bit lengths;
  // the loop corrects the estimate by one place at a time.
  const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
  long exponent = static_cast<long>(std::floor(static_cast<double>(bits) * 0.30102999566398120));
  mpz_class num;
  mpz_class den;
  mpz_class q;
  mpz_class r;
  const bool small = mpz_fits_ulong_p(n.get_mpz_t()) != 0 && mpz_fits_ulong_p(d.get_mpz_t()) != 0;
  // For 2/3 the estimate 0 gives 66666666666666, too small; exponent -1 gives 666666666666666
  // remainder 2, and 4 > 3 rounds it up to ...667.
  while (true) {
    // q + r/den = n / d * 10^(14 - exponent)
    const long s = 14 - exponent;
    // 10^19 is the largest power of ten below 2^64, so the product fits 128 bits.
    if (small && s >= 0 && s <= 19) {
      // The same quotient in 128-bit integers: both factors below 2^64.
      const TUInt128 wide =
          static_cast<TUInt128>(mpz_get_ui(n.get_mpz_t())) * kPowersOf10[static_cast<size_t>(s)];
      const TUInt128 divisor = mpz_get_ui(d.get_mpz_t());
      const TUInt128 quotient = wide / divisor;
      if (quotient >= k1e15) {
        ++exponent;
        continue;
      }
      if (quotient < k1e14) {
        --exponent;
        continue;
      }
      const TUInt128 twice = (wide - quotient * divisor) * 2;
      return Rounded15(static_cast<unsigned long>(quotient),
                       twice > divisor    ? 1
                       : twice == divisor ? 0
                                          : -1,
                       exponent, sgn(value) < 0);
    }
    // Copied afresh each turn, since the scaling changes them in place.
    num = n;
    den = d;
    if (s >= 0)
      TimesPowerOf10(num, s);
    else
      TimesPowerOf10(den, -s);
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    if (cmp(q, k1e15) >= 0) {
      ++exponent;
      continue;
    }
    if (cmp(q, k1e14) < 0) {
      --exponent;
      continue;
    }
    r *= 2;
    return Rounded15(mpz_get_ui(q.get_mpz_t()), cmp(r, den), exponent, sgn(value) < 0);
  }
}

std::string ExactToStr(const mpq_class& value, char separator) {
  // Zero must stop here: its quotient never reaches 10^14, so the rounding loop would not end.
  if (sgn(value) == 0) return "0";
  return Decimal15ToStr(RoundExactTo15Digits(value), separator);
}
