// The Find command benchmarks' fixed, seeded mix of pairs, as twelve texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/geometry.h"

enum class TPairCase { Crossing, Collinear, Parallel, Skew };

struct TTextPair {
  TPairCase Case = TPairCase::Skew;
  std::array<std::string, 12> Texts;  // field order, '.' as the separator
  // What the result line names: no point (Skew, Parallel), the crossing point
  // P, or the overlap from P to Q (Collinear).
  TPoint3 P;
  TPoint3 Q;
};

// perCase pairs of each case, interleaved. Coordinates are quarters of small
// integers, so the texts have fractions and every value is exact; the same
// seed gives the same pairs everywhere (mt19937_64, our own mapping).
std::vector<TTextPair> MakeTextPairMix(std::uint64_t seed, std::size_t perCase);

// The pair as one batch input line: the twelve texts joined by one space.
std::string BatchLineOf(const TTextPair& pair);
