// The one number type of the program: the x87 80-bit extended format.
#pragma once

#include <limits>

using Extended = long double;

// Every exact zero test and every last-bit result rests on this format; on a
// target where long double is anything else the program would compute other
// numbers, so it must not build there.
static_assert(std::numeric_limits<Extended>::is_iec559 &&
                  std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "intersect3d needs long double to be the x87 80-bit extended format "
              "(64-bit significand, 15-bit exponent), as GCC gives on x86 and x86-64");
