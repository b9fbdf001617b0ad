// How far apart two segments are: the closest pair, as the batch tool's
// --distance gives it.
#pragma once

#include "intersect3d/export.h"
#include "intersect3d/faults.h"
#include "intersect3d/records.h"

namespace intersect3d {

// The clamped-parameter closest pair; its error is at most 32*2^-64 times
// the largest coordinate's magnitude. Raises EOverflow where a step does.
INTERSECT3D_API TSegmentDistance SegmentDistance(const TSegment3& S1, const TSegment3& S2);

// The distance beside Intersect's answer for the same pair, so that the two
// never disagree: 0 at the answer's point, or at a common segment's first
// end; for an Empty answer, SegmentDistance. (The batch tool's --distance
// gives SegmentDistance's own record whatever the answer.)
INTERSECT3D_API TSegmentDistance AnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                                const TIntersection& answer);

// The same with the fault as a value, and a record of zeros for a fault.
INTERSECT3D_API TSegmentDistance TrySegmentDistance(const TSegment3& S1, const TSegment3& S2,
                                                    TFault& fault);
INTERSECT3D_API TSegmentDistance TryAnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                                   const TIntersection& answer, TFault& fault);

}  // namespace intersect3d
