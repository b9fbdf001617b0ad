// How two segments meet: the program's one decision, in one call.
#pragma once

#include "intersect3d/export.h"
#include "intersect3d/faults.h"
#include "intersect3d/records.h"

namespace intersect3d {

// Both on one line, lines apart in space, lines that meet, else distinct
// parallel lines: the answer the window and the batch tool give, to the last
// bit. Raises EOverflow (an EMathError) where a step overflows.
INTERSECT3D_API TIntersection Intersect(const TSegment3& S1, const TSegment3& S2);

// Intersect with the fault as a value: fault None and the answer, or the
// fault Intersect would raise and an Empty, Skew record of zeros.
INTERSECT3D_API TIntersection TryIntersect(const TSegment3& S1, const TSegment3& S2, TFault& fault);

}  // namespace intersect3d
