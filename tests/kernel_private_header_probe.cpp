// A file outside the kernel's folder that includes the headers the kernel's
// passes share: it must not build (kernel_private_header_check).
#include "kernel/segment_distance_steps.h"

TSegmentDistance ProbeDistance(const TSegment3& S1, const TSegment3& S2) {
  bool fault = false;
  return SegmentDistanceSteps<true>(S1, S2, fault);
}
