// The distance a line's answer carries beside it, when asked for.
#pragma once

#include "kernel/segment_distance.h"
#include "numbers/faults.h"

// AnswerDistance's record, or the fault that stopped it (Value then zeros).
struct TDistanceAnswer {
  TSegmentDistance Value;
  TFault Fault = TFault::None;
};
