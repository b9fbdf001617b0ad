// Round values along an axis, for its tick marks and their labels.
#pragma once

#include <string>
#include <vector>

struct TTick {
  long double Position;  // normalised, as the fit's box
  long double Value;     // the world coordinate the label shows
};

// About count ticks at multiples of 1, 2 or 5 times a power of ten between
// low and high (normalised, low < high), whose world values are the
// normalised ones times 2^exponent, in increasing order and no two alike.
// Among the denormals a round value is rounded to one the world holds: the
// tick stands at that value, and one that rounds onto the tick before it is
// left out. Ticks whose world value overflows are left out.
std::vector<TTick> AxisTicks(long double low, long double high, int exponent, int count = 4);

// The ticks' labels in the layout the program writes numbers in
// (FloatToStr's, "0" for either zero), with as many significant digits as
// tell every two of them apart: at least those the step needs.
std::vector<std::string> TickLabels(const std::vector<TTick>& ticks);
