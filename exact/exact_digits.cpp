#include "exact_digits.h"

#include <cmath>
#include <cstdlib>

#include "platform/number_text.h"

namespace {

mpz_class PowerOf10(long k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return p;
}

}  // namespace

TDecimal15 RoundExactTo15Digits(const mpq_class& value) {
  const mpz_class n = abs(value.get_num());
  const mpz_class& d = value.get_den();
  // log10(n / d) lies within a bit of the difference of the bit lengths;
  // the loop corrects the estimate by one place at a time.
  const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
  long exponent = static_cast<long>(std::floor(static_cast<double>(bits) * 0.30102999566398120));
  const mpz_class low("100000000000000");    // 10^14
  const mpz_class high("1000000000000000");  // 10^15
  while (true) {
    // q + r/den = n / d * 10^(14 - exponent)
    const long s = 14 - exponent;
    mpz_class num = n;
    mpz_class den = d;
    if (s >= 0)
      num *= PowerOf10(s);
    else
      den *= PowerOf10(-s);
    mpz_class q;
    mpz_class r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    if (q >= high) {
      ++exponent;
      continue;
    }
    if (q < low) {
      --exponent;
      continue;
    }
    const int half = cmp(2 * r, den);
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()) != 0)) ++q;
    if (q == high) {
      q = low;
      ++exponent;
    }
    TDecimal15 out;
    out.Negative = sgn(value) < 0;
    out.Exponent = static_cast<int>(exponent);
    const std::string digits = q.get_str(10);  // 15 digits
    for (int i = 0; i < 15; ++i) out.Digits[i] = digits[static_cast<size_t>(i)];
    out.Count = 15;
    while (out.Count > 1 && out.Digits[out.Count - 1] == '0') --out.Count;
    return out;
  }
}

std::string ExactToStr(const mpq_class& value, char separator) {
  if (sgn(value) == 0) return "0";
  return Decimal15ToStr(RoundExactTo15Digits(value), separator);
}
