#include "scene/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numbers/number_text.h"

std::vector<TTick> AxisTicks(long double low, long double high, int exponent, int count) {
  std::vector<TTick> ticks;
  const long double span = high - low;
  if (!(span > 0) || count < 1) return ticks;
  // The step in world units is m * 10^p; its power of ten is found from the
  // logarithms, since the world span itself may not be representable.
  const long double logStep = std::log10(span / count) + exponent * std::log10(2.0L);
  long double p = std::floor(logStep);
  const long double mantissa = std::pow(10.0L, logStep - p);
  long double m = mantissa < 1.5L ? 1 : mantissa < 3.5L ? 2 : mantissa < 7.5L ? 5 : 10;
  if (m == 10) {
    m = 1;
    p += 1;
  }
  // The normalised step: m * 10^p * 2^-exponent, formed without its overflow.
  const long double step = m * std::exp2(p * std::log2(10.0L) - exponent);
  if (!(step > 0) || !std::isfinite(step)) return ticks;
  // The step is rounded: the ends of the span count as on it.
  const long double first = std::ceil(low / step - 1e-9L);
  const long double last = high + span * 1e-9L;
  for (long double k = first; k * step <= last; k += 1) {
    if (ticks.size() > static_cast<std::size_t>(4 * count)) break;
    const long double value = std::ldexp(k * step, exponent);
    if (!std::isfinite(value) || (!ticks.empty() && value <= ticks.back().Value)) continue;
    // Exact: the value scaled back. Among the denormals it is where the value lies.
    ticks.push_back({std::ldexp(value, -exponent), value});
  }
  return ticks;
}

namespace {

// value rounded to digits significant digits, in FloatToStr's layout with
// the current separator: fixed for decimal exponents -5..14, else d.dddE[-]x,
// trailing zeros dropped, "0" for either zero.
std::string TickText(long double value, int digits) {
  if (value == 0) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
  std::string mantissa;
  const char* c = text;
  const bool negative = *c == '-';
  if (negative) ++c;
  for (; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') mantissa += *c;
  const int exponent = std::atoi(c + 1);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const char separator = DecimalSeparator();
  std::string out = negative ? "-" : "";
  const std::size_t count = mantissa.size();
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0)
      return out + "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
             mantissa;
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (count <= whole) return out + mantissa + std::string(whole - count, '0');
    return out + mantissa.substr(0, whole) + separator + mantissa.substr(whole);
  }
  out += mantissa[0];
  if (count > 1) out += separator + mantissa.substr(1);
  return out + "E" + std::to_string(exponent);
}

// Significant digits the step between the ticks needs beside the largest.
int StepDigits(const std::vector<TTick>& ticks) {
  if (ticks.size() < 2) return 3;
  long double largest = 0;
  for (const TTick& t : ticks) largest = std::max(largest, std::fabs(t.Value));
  const long double step = std::fabs(ticks[1].Value - ticks[0].Value);
  if (!(step > 0) || !std::isfinite(step)) return 3;
  const long double digits = std::floor(std::log10(largest)) - std::floor(std::log10(step)) + 1;
  return static_cast<int>(std::clamp(digits, 1.0L, 12.0L));
}

}  // namespace

std::vector<std::string> TickLabels(const std::vector<TTick>& ticks) {
  // 21 significant digits tell any two extended values apart.
  constexpr int kMostDigits = 21;
  std::vector<std::string> labels;
  for (int digits = StepDigits(ticks); digits <= kMostDigits; ++digits) {
    labels.clear();
    for (const TTick& t : ticks) labels.push_back(TickText(t.Value, digits));
    if (std::adjacent_find(labels.begin(), labels.end()) == labels.end()) break;
  }
  return labels;
}
