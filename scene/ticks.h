// Round values along an axis, for its tick marks and their labels.
#pragma once

#include <vector>

struct TTick {
  long double Position;  // normalised, as the fit's box
  long double Value;     // the world coordinate the label shows
};

// About count ticks at multiples of 1, 2 or 5 times a power of ten between
// low and high (normalised, low < high), whose world values are the
// normalised ones times 2^exponent. Ticks whose world value overflows are
// left out.
std::vector<TTick> AxisTicks(long double low, long double high, int exponent, int count = 4);

// Significant digits that tell the ticks' values apart.
int TickDigits(const std::vector<TTick>& ticks);
