// The kernel benchmark's fixed pair mix and the one decision it times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/geometry.h"
#include "kernel/line_list.h"
#include "kernel_bench_common.h"

enum class TFamily { SmallInteger, RandomReal };
enum class TKind { Crossing, Collinear, Parallel, Skew };

inline constexpr std::array<TFamily, 2> kFamilies = {TFamily::SmallInteger, TFamily::RandomReal};
inline constexpr std::array<TKind, 4> kKinds = {TKind::Crossing, TKind::Collinear,
                                                TKind::Parallel, TKind::Skew};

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

// A line list that keeps only its last line, in storage it reuses.
class TLastLine final : public TLineList {
 public:
  void Add(const std::string& line) override { last_.assign(line); }
  const std::string& Last() const noexcept { return last_; }

 private:
  std::string last_;
};

struct TDecision {
  TKind Kind = TKind::Skew;
  bool OnBothSegments = false;  // a crossing inside both segments
};

// The Find command's decision order: AreCollinear, AreCoplanar, AreCrossing,
// then the crossing point or the collinear overlap (its line goes to Lines).
TDecision DecidePair(const TSegment3& S1, const TSegment3& S2, TLineList& Lines);

// The shape of the result: for a collinear pair read from the line it wrote.
TShape ShapeOf(const TDecision& decision, const std::string& collinearLine);

// long double to double for CGAL's input only: its kernels are built on
// double. Every coordinate of the mix is generated as a double, so this is
// exact; inexact counts the coordinates where it was not (expected 0).
TDoublePair ToCgalInput(const TBenchPair& pair, std::size_t& inexact);
