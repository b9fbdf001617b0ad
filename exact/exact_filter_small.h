// The exact filter's decision when every end is a small scaled integer: in
// 64-bit integers, with intervals only for a meeting point that is no end.
// Internal to the exact layer.
#pragma once

#include "exact/exact_filter_input.h"

// The decision on in.Small, which must be there; called in upward rounding
// (DecideUpward) or, with WholeOnly, in any rounding.
void DecideSmall(const TFilterInput& in, TFiltered& out);
