// What the exact filter's tries share: the inputs the decision reads and
// its answer with a crossing point's enclosure. Internal to the exact layer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "exact/exact_decimal.h"
#include "exact/exact_decision.h"
#include "exact/exact_interval.h"
#include "numbers/extended.h"

using TVecI = std::array<TInterval, 3>;

// The decision's inputs. Without Numbers, only the texts tell values
// apart: the same text is the same value, and no scaled integers are made.
struct TFilterInput {
  const std::array<TShortDecimal, 12>* Numbers = nullptr;
  const std::array<std::string_view, 12>* Texts = nullptr;
  std::array<Extended, 12> Values;
  std::array<bool, 12> Representable;
  // A power of two every end is multiplied by, and the meeting point
  // divided by again: the decision is the same for the scaled segments.
  Extended Scale = 1;
  Extended Unscale = 1;
  // Every end times SmallScale (a power of ten or of two), when each is an
  // integer below 2^13: then every product the decision forms fits 64 bits,
  // and it is decided in integers alone.
  std::array<int64_t, 12> Small;
  bool HasSmall = false;
  Extended SmallScale = 1;
  // A meeting point's coordinate only where it is an integer over the
  // scale, the others not enclosed but NaN: for a power of two as the scale,
  // the decision is then exact and needs no upward rounding.
  bool WholeOnly = false;
};

// The decision's answer; for a crossing point that is no end, its
// enclosure.
struct TFiltered : TDecision {
  TVecI Crossing;
};
