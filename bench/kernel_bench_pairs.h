// The kernel benchmark's fixed pair mix; it times the kernel's Intersect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel_bench_common.h"

enum class TFamily { SmallInteger, RandomReal, BatchMix };
// What the generator builds is named like the case that the kernel decides.
using TKind = TIntersectionCase;

inline constexpr std::array<TFamily, 2> kFamilies = {TFamily::SmallInteger, TFamily::RandomReal};
// With the batch benchmarks' pairs, read from their texts.
inline constexpr std::array<TFamily, 3> kAllFamilies = {TFamily::SmallInteger, TFamily::RandomReal,
                                                        TFamily::BatchMix};
inline constexpr std::array<TKind, 4> kKinds = {TKind::Crossing, TKind::Collinear, TKind::Parallel,
                                                TKind::Skew};

const char* FamilyName(TFamily family);
const char* KindName(TKind kind);

struct TBenchPair {
  TSegment3 S1;
  TSegment3 S2;
  TFamily Family = TFamily::SmallInteger;
  TKind Intended = TKind::Skew;  // what the generator built; the kernel decides what it is
};

// perCell pairs of each kind in each family, interleaved; the same seed gives
// the same pairs on every run and machine (mt19937_64 and our own mapping of
// its output, no implementation-defined distributions).
std::vector<TBenchPair> MakePairMix(std::uint64_t seed, std::size_t perCell);

// The batch benchmarks' mix (MakeTextPairMix) as the batch tool reads it:
// perCase pairs of each case, family BatchMix.
std::vector<TBenchPair> MakeBatchMixPairs(std::uint64_t seed, std::size_t perCase);

// The shape of the kernel's result, to compare with CGAL's.
TShape ShapeOf(const TIntersection& result);

// long double to double for CGAL's input only: its kernels are built on
// double. Every coordinate of the mix is generated as a double, so this is
// exact; inexact counts the coordinates where it was not (expected 0).
TDoublePair ToCgalInput(const TBenchPair& pair, std::size_t& inexact);
