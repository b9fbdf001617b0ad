// How many generated inputs a fast path is compared on: INTERSECT3D_GATE_CASES
// divided by share (CI sets it lower than a full local run), else fullRun, a
// tenth of it in sanitizer builds, which run about ten times slower.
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
