#include "exact/exact_decimal.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "numbers/blanks.h"
#include "numbers/number_syntax.h"
#include "numbers/number_text.h"

namespace {

long long ReadExponent(std::string_view digits, bool negative) {
  long long e = 0;
  for (const char c : digits) {
    e = e * 10 + (c - '0');
    if (e > kExactExponentLimit) {
      e = kExactExponentLimit;
      break;
    }
  }
  return negative ? -e : e;
}

// Where a number's significant digits lie in its text. The mantissa's digits
// form one run with the separator taken out: index i of the run has the
// place wholeSize - 1 - i.
struct TDigitRun {
  TNumberParts Parts;
  size_t First = 0;  // the first and the last digit that is not 0
  size_t Last = 0;
  long long Count = 0;  // 0 for zero
  long long Exponent = 0;

  char At(size_t i) const {
    return i < Parts.Whole.size() ? Parts.Whole[i] : Parts.Fraction[i - Parts.Whole.size()];
  }
};

void FindDigits(std::string_view text, char separator, TDigitRun& run) {
  TNumberParts& parts = run.Parts;
  switch (SplitNumberText(text, separator, parts)) {
    case TNumberSyntax::Empty: throw EConvertError(EConvertError::TReason::Empty, text);
    case TNumberSyntax::NotANumber: throw EConvertError(EConvertError::TReason::NotANumber, text);
    case TNumberSyntax::Number: break;
  }
  // Found by the library's scans: a text may hold a hundred million zeros.
  const std::string_view whole = parts.Whole;
  const std::string_view fraction = parts.Fraction;
  const size_t npos = std::string_view::npos;
  const size_t wholeFirst = whole.find_first_not_of('0');
  const size_t fractionFirst = fraction.find_first_not_of('0');
  if (wholeFirst == npos && fractionFirst == npos) return;  // zero, whatever its exponent
  run.First = wholeFirst != npos ? wholeFirst : whole.size() + fractionFirst;
  const size_t fractionLast = fraction.find_last_not_of('0');
  run.Last = fractionLast != npos ? whole.size() + fractionLast : whole.find_last_not_of('0');
  const long long exponent = ReadExponent(parts.Exponent, parts.NegativeExponent);
  run.Count = static_cast<long long>(run.Last - run.First + 1);
  run.Exponent =
      static_cast<long long>(whole.size()) - 1 - static_cast<long long>(run.Last) + exponent;
}

}  // namespace

static_assert(sizeof(unsigned long) == 8, "GMP's word functions take 64-bit values here");

bool ReadExactDecimal(std::string_view text, char separator, long long maxDigits,
                      TExactDecimal& out) {
  TDigitRun run;
  FindDigits(text, separator, run);
  out = TExactDecimal{};
  if (run.Count == 0) return true;
  out.Count = run.Count;
  out.Exponent = run.Exponent;
  if (out.Count > maxDigits) return false;

  if (out.Count <= 19) {
    unsigned long long n = 0;
    for (size_t i = run.First; i <= run.Last; ++i)
      n = n * 10 + static_cast<unsigned>(run.At(i) - '0');
    out.Digits = static_cast<unsigned long>(n);
  } else {
    std::string digits;
    digits.reserve(static_cast<size_t>(out.Count));
    for (size_t i = run.First; i <= run.Last; ++i) digits += run.At(i);
    out.Digits.set_str(digits, 10);
  }
  if (run.Parts.Negative) out.Digits = -out.Digits;
  return true;
}

namespace {

// ReadShortDecimal in one pass over a short text, the common case: false,
// with out unspecified, for anything it does not take, which the full
// reading then reads or refuses. Long texts go there too, whose runs of
// zeros the library's scans cross faster.
bool ReadShortText(std::string_view text, char separator, TShortDecimal& out) {
  if (text.size() > 64) return false;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && IsBlank(*p)) ++p;
  while (end != p && IsBlank(end[-1])) --end;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Index k counts the mantissa's digits; first and last are the first and
  // the last that is not 0, and taken how many digits from first on are in
  // lead.
  long long k = 0;
  long long first = -1;
  long long last = -1;
  long long wholeSize = -1;
  uint64_t lead = 0;
  int taken = 0;
  for (; p != end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (c != '0') {
        if (first < 0) first = k;
        last = k;
      }
      if (first >= 0 && taken < 19) {
        lead = lead * 10 + static_cast<unsigned>(c - '0');
        ++taken;
      }
      ++k;
    } else if (c == separator && wholeSize < 0) {
      wholeSize = k;
    } else {
      break;
    }
  }
  if (k == 0) return false;
  if (wholeSize < 0) wholeSize = k;
  long long exponent = 0;
  if (p != end) {
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end) return false;
    for (; p != end; ++p) {
      if (*p < '0' || *p > '9') return false;
      exponent = std::min(exponent * 10 + (*p - '0'), kExactExponentLimit);
    }
    if (negativeExponent) exponent = -exponent;
  }
  out = TShortDecimal{};
  if (first < 0) return true;  // zero, whatever its exponent
  out.Negative = negative;
  out.Count = last - first + 1;
  out.Exponent = wholeSize - 1 - last + exponent;
  // lead took the zeros after the last significant digit too.
  const long long kept = std::min(out.Count, 19LL);
  out.Lead = taken == kept ? lead : lead / kPowersOf10[static_cast<size_t>(taken - kept)];
  return true;
}

}  // namespace

void ReadShortDecimal(std::string_view text, char separator, TShortDecimal& out) {
  if (ReadShortText(text, separator, out)) return;
  TDigitRun run;
  FindDigits(text, separator, run);
  out = TShortDecimal{};
  if (run.Count == 0) return;
  out.Negative = run.Parts.Negative;
  out.Count = run.Count;
  out.Exponent = run.Exponent;
  const size_t last = run.Count <= 19 ? run.Last : run.First + 18;
  uint64_t n = 0;
  for (size_t i = run.First; i <= last; ++i) n = n * 10 + static_cast<unsigned>(run.At(i) - '0');
  out.Lead = n;
}

void TimesPowerOf10(mpz_class& x, long long k) {
  if (k == 0) return;
  if (k < 20) {
    mpz_mul_ui(x.get_mpz_t(), x.get_mpz_t(), kPowersOf10[static_cast<size_t>(k)]);
    return;
  }
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
  x *= p;
}

mpq_class ToRational(const TExactDecimal& value) {
  mpz_class power = 1;
  TimesPowerOf10(power, value.Exponent < 0 ? -value.Exponent : value.Exponent);
  mpq_class q;
  if (value.Exponent >= 0) {
    q = mpq_class(value.Digits * power);
  } else {
    q = mpq_class(value.Digits, power);
    q.canonicalize();
  }
  return q;
}
