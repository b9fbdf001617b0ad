// How many generated inputs a fast path is compared on: INTERSECT3D_GATE_CASES
// divided by share when it is set (CI sets 10^6, a full run), else fullRun,
// a tenth of it in builds without NDEBUG (debug and the sanitizers), which
// run about ten times slower.
#pragma once

#include <cstdlib>

inline long GateCases(long fullRun, long share = 1) {
  if (const char* n = std::getenv("INTERSECT3D_GATE_CASES")) return std::atol(n) / share;
#ifdef NDEBUG
  return fullRun;
#else
  return fullRun / 10;
#endif
}
