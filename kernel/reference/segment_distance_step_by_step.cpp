/*
 * Runs the shared distance steps checked, then raises any noted fault.
 */
#include "kernel/reference/segment_distance_step_by_step.h"

#include "kernel/segment_distance_steps.h"

TSegmentDistance SegmentDistanceStepByStep(const TSegment3& S1, const TSegment3& S2) {
  bool fault = false;
  const TSegmentDistance r = SegmentDistanceSteps<true>(S1, S2, fault);
  // Raised before the return, so no caller receives a faulted r.
  if (fault) RaiseOverflow();
  return r;
}
