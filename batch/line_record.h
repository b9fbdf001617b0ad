// One input line's answer as one value: the intersection, and the parts a
// run's settings ask for beside it. What the writers write, and what a
// library would hand out; it knows nothing of any format.
#pragma once

#include <optional>

#include "batch/batch_exact.h"
#include "batch/distance_answer.h"
#include "kernel/intersection.h"

struct TLineRecord {
  TIntersection Intersection;
  std::optional<TDistanceAnswer> Distance = {};  // with --distance
  std::optional<TExactOpinion> Exact = {};       // with --exact
};
