// The exact filter's decision on enclosures of the ends, with exact integer
// signs where an enclosure cannot tell. Internal to the exact layer.
#pragma once

#include "exact/exact_filter_input.h"

// Decides in upward rounding, between SetRoundingUpward and RestoreRounding;
// false when the enclosures cannot settle it.
bool DecideUpward(const TFilterInput& in, TFiltered& out);
