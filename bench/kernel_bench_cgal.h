// CGAL's intersection and squared distance of two Segment_3 over the
// benchmark's pairs, behind an interface free of CGAL's headers, which only
// kernel_bench_cgal.cpp includes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kernel_bench_common.h"

enum class TCgalKernel { ExactConstructions, InexactConstructions, SimpleCartesianLongDouble };
inline constexpr std::size_t kCgalKernels = 3;

const char* CgalKernelName(TCgalKernel kernel);

// The pairs as CGAL segments of one kernel, built once before any timing.
class TCgalPairs {
 public:
  virtual ~TCgalPairs() = default;
  virtual std::size_t Size() const = 0;
  virtual TShape Intersect(std::size_t index) const = 0;
  // Intersects every pair; the result only keeps the calls from being dropped.
  virtual unsigned IntersectAll() const = 0;
  // squared_distance(Segment_3, Segment_3) of pair index, as a double.
  virtual double SquaredDistance(std::size_t index) const = 0;
  // Of every pair; the sum only keeps the calls.
  virtual double SquaredDistanceAll() const = 0;
};

std::unique_ptr<TCgalPairs> MakeCgalPairs(TCgalKernel kernel,
                                          const std::vector<TDoublePair>& pairs);
