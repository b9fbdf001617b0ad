#include "exact/exact_line.h"

#include <algorithm>

#include "exact/exact_intersection.h"

TExactLine ReadExactLine(const std::array<std::string_view, 12>& texts, char separator) {
  // The units place counts as used: a line of numbers far from it is as
  // costly as one that spans the distance.
  TExactLine line;
  long long top = 1;
  long long bottom = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    TExactDecimal& d = line.Numbers[i];
    if (!ReadExactDecimal(texts[i], separator, kExactPlaces, d))
      throw EExactLimit(EExactLimit::TReason::Digits, static_cast<int>(i), d.Count);
    if (d.IsZero()) continue;
    top = std::max(top, d.Top());
    bottom = std::min(bottom, d.Exponent);
  }
  if (top - bottom > kExactPlaces)
    throw EExactLimit(EExactLimit::TReason::Places, -1, top - bottom);
  line.Bottom = bottom;
  return line;
}
