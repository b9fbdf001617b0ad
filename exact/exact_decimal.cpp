#include "exact/exact_decimal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "exact/exact_digit_run.h"
#include "numbers/blanks.h"
#include "numbers/number_syntax.h"
#include "numbers/number_text.h"

namespace {

// Eight bytes at p, when all are digits: their value. As fast_float reads
// them, a few multiplications in place of eight steps of a chain.
bool EightDigits(const char* p, uint64_t& value) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if (((w & 0xF0F0F0F0F0F0F0F0ULL) |
       (((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) != 0x3333333333333333ULL)
    return false;
  w = (w & 0x0F0F0F0F0F0F0F0FULL) * 2561 >> 8;
  w = (w & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
  value = (w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32;
  return true;
}

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The end of the run of digits from p.
const char* SkipDigits(const char* p, const char* end) {
  uint64_t unused;
  while (end - p >= 8 && EightDigits(p, unused)) p += 8;
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// value * 10^n + the n digits at p, n <= 19 in all.
uint64_t AppendDigits(uint64_t value, const char* p, size_t n) {
  uint64_t eight = 0;
  for (; n >= 8; p += 8, n -= 8) {
    EightDigits(p, eight);
    value = value * 100000000U + eight;
  }
  for (; n != 0; ++p, --n) value = value * 10 + static_cast<unsigned>(*p - '0');
  return value;
}

// ReadShortDecimal over a short text, the common case: false, with out
// unspecified, for anything it does not take, which the full reading then
// reads or refuses. Long texts go there too, whose runs of zeros the
// library's scans cross faster.
bool ReadShortText(std::string_view text, char separator, TShortDecimal& out) {
  if (text.size() > 64) return false;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && IsBlank(*p)) ++p;
  while (end != p && IsBlank(end[-1])) --end;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The mantissa's digits are whole, then fraction; index k of them runs
  // across both, the separator taken out.
  const char* const whole = p;
  const char* const wholeEnd = SkipDigits(p, end);
  const char* fraction = wholeEnd;
  const char* fractionEnd = wholeEnd;
  if (wholeEnd != end && *wholeEnd == separator) {
    fraction = wholeEnd + 1;
    fractionEnd = SkipDigits(fraction, end);
  }
  const auto wholeSize = static_cast<long long>(wholeEnd - whole);
  const auto fractionSize = static_cast<long long>(fractionEnd - fraction);
  if (wholeSize + fractionSize == 0) return false;
  p = fractionEnd;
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
  auto at = [&](long long k) { return k < wholeSize ? whole + k : fraction + (k - wholeSize); };
  const long long size = wholeSize + fractionSize;
  long long first = 0;
  while (first < size && *at(first) == '0') ++first;
  out = TShortDecimal{};
  if (first == size) return true;  // zero, whatever its exponent
  long long last = size - 1;
  while (*at(last) == '0') --last;
  out.Negative = negative;
  out.Count = last - first + 1;
  out.Exponent = wholeSize - 1 - last + exponent;
  // The first min(Count, 19) digits, from the whole part and then the
  // fraction.
  const long long kept = std::min(out.Count, 19LL);
  const long long fromWhole = std::clamp(wholeSize - first, 0LL, kept);
  uint64_t lead = AppendDigits(0, at(first), static_cast<size_t>(fromWhole));
  out.Lead = AppendDigits(lead, at(first + fromWhole), static_cast<size_t>(kept - fromWhole));
  return true;
}

}  // namespace

void ReadShortDecimal(std::string_view text, char separator, TShortDecimal& out) {
  if (ReadShortText(text, separator, out)) return;
  exact_digit_run_detail::TDigitRun run;
  exact_digit_run_detail::FindDigits(text, separator, run);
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

TDecimal15 RoundDecimal(const TShortDecimal& d) {
  TDecimal15 out;
  if (d.IsZero()) return out;
  out.Negative = d.Negative;
  const long long kept = d.IsShort() ? d.Count : 19;
  uint64_t digits = d.Lead;
  long long exponent = d.Top() - 1;
  if (kept > 15) {
    const uint64_t unit = kPowersOf10[static_cast<size_t>(kept - 15)];
    const uint64_t rest = digits % unit;
    digits /= unit;
    const uint64_t half = unit / 2;
    if (rest > half || (rest == half && (!d.IsShort() || digits % 2 != 0))) ++digits;
    if (digits == kPowersOf10[15]) {
      digits = kPowersOf10[14];
      ++exponent;
    }
  } else {
    digits *= kPowersOf10[static_cast<size_t>(15 - kept)];
  }
  out.Exponent = static_cast<int>(exponent);
  for (int i = 14; i >= 0; --i, digits /= 10) out.Digits[i] = static_cast<char>('0' + digits % 10);
  out.Count = 15;
  while (out.Count > 1 && out.Digits[out.Count - 1] == '0') --out.Count;
  return out;
}
