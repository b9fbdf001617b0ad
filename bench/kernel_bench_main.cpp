// The kernel benchmark: one full kernel decision per pair on a fixed, seeded
// mix of crossing, collinear, parallel and skew pairs, and, where CGAL was
// found, CGAL's segment intersection on the same pairs with its exact- and
// inexact-constructions kernels; then the distance of the same pairs beside
// CGAL's squared distance. Prints the mix as the kernel saw it before the
// timings and the time ratios after them.
//
// The two sides of the distance do not do the same work: SegmentDistance
// returns its whole record (the distance, a square root, both closest
// points and both parameters, 80-bit, each value as the reference forms
// it); CGAL's squared_distance(Segment_3, Segment_3) returns the square
// alone, in doubles on EPICK and as a lazy exact number on EPECK, and
// neither its points nor a root. Both are out of line and their result is
// read once per pair.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/reference/intersect_step_by_step.h"
#include "kernel/segment_distance.h"
#include "kernel_bench_pairs.h"
#include "numbers/faults.h"

#ifdef INTERSECT3D_BENCH_CGAL
#include "kernel_bench_cgal.h"
#endif

namespace {

constexpr std::uint64_t kSeed = 20240602;
constexpr std::size_t kPerCell = 512;           // pairs per family and intended kind
constexpr std::uint64_t kBatchSeed = 20240611;  // the batch benchmarks' mix

struct TSubset {
  std::string Name;
  std::vector<TBenchPair> Pairs;
  std::vector<TDoublePair> CgalInput;
};

struct TCheckedPair {
  TBenchPair Pair;
  TKind Seen = TKind::Skew;
  TShape Shape = TShape::Empty;
  TDoublePair CgalInput{};
};

std::vector<TCheckedPair> CheckMix(const std::vector<TBenchPair>& mix) {
  std::map<std::pair<int, int>, std::map<int, int>> seen;  // (family, intended) -> seen -> n
  std::map<int, int> shapes;
  std::size_t faults = 0;
  std::size_t inexact = 0;
  std::vector<TCheckedPair> checked;
  for (const TBenchPair& pair : mix) {
    TCheckedPair c;
    c.Pair = pair;
    try {
      const TIntersection result = Intersect(pair.S1, pair.S2);
      c.Seen = result.Case;
      c.Shape = ShapeOf(result);
    } catch (const EMathError&) {
      ++faults;  // a faulting pair would time the exception path: left out
      continue;
    }
    c.CgalInput = ToCgalInput(pair, inexact);
    ++seen[{static_cast<int>(pair.Family), static_cast<int>(pair.Intended)}]
          [static_cast<int>(c.Seen)];
    ++shapes[static_cast<int>(c.Shape)];
    checked.push_back(c);
  }

  std::printf(
      "Pair mix (seed %llu): %zu pairs, %zu kernel faults left out, %zu coordinates "
      "not exact as double\n",
      static_cast<unsigned long long>(kSeed), mix.size(), faults, inexact);
  std::printf("%-14s %-10s | kernel saw:", "family", "built as");
  for (const TKind k : kKinds) std::printf(" %9s", KindName(k));
  std::printf("\n");
  for (const TFamily f : kAllFamilies)
    for (const TKind intended : kKinds) {
      std::printf("%-14s %-10s |           ", FamilyName(f), KindName(intended));
      const auto& row = seen[{static_cast<int>(f), static_cast<int>(intended)}];
      for (const TKind k : kKinds) {
        const auto it = row.find(static_cast<int>(k));
        std::printf(" %9d", it == row.end() ? 0 : it->second);
      }
      std::printf("\n");
    }
  std::printf("Kernel results: %d empty, %d point, %d segment\n", shapes[0], shapes[1], shapes[2]);
  return checked;
}

std::vector<TSubset> MakeSubsets(const std::vector<TCheckedPair>& checked) {
  std::vector<TSubset> subsets;
  auto add = [&](std::string name, auto keep) {
    TSubset s;
    s.Name = std::move(name);
    for (const TCheckedPair& c : checked)
      if (keep(c)) {
        s.Pairs.push_back(c.Pair);
        s.CgalInput.push_back(c.CgalInput);
      }
    if (!s.Pairs.empty()) subsets.push_back(std::move(s));
  };
  add("mixed", [](const TCheckedPair&) { return true; });
  // The kernel benchmark's own mix, without the batch mix's pairs.
  add("kernel_mix", [](const TCheckedPair& c) { return c.Pair.Family != TFamily::BatchMix; });
  for (const TFamily f : kAllFamilies)
    add(FamilyName(f), [f](const TCheckedPair& c) { return c.Pair.Family == f; });
  // Grouped by what the kernel decided, not by what the generator meant.
  for (const TKind k : kKinds) add(KindName(k), [k](const TCheckedPair& c) { return c.Seen == k; });
  return subsets;
}

using TEntry = TIntersection (*)(const TSegment3&, const TSegment3&);

void TimeKernel(benchmark::State& state, const TSubset& subset, TEntry entry) {
  for (auto _ : state) {
    unsigned sum = 0;
    // Intersect lives in another translation unit: reading two fields of its
    // record keeps every call.
    for (const TBenchPair& p : subset.Pairs) {
      const TIntersection result = entry(p.S1, p.S2);
      sum += static_cast<unsigned>(result.Kind) + static_cast<unsigned>(result.Case);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(subset.Pairs.size()));
}

// As TimeKernel reads two fields of Intersect's record, this reads the
// significand of the distance as an integer: an x87 sum of the distances
// would add a load and an addition in a chain across the calls.
void TimeDistance(benchmark::State& state, const TSubset& subset) {
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const TBenchPair& p : subset.Pairs) {
      const TSegmentDistance result = SegmentDistance(p.S1, p.S2);
      std::uint64_t bits;
      std::memcpy(&bits, &result.Distance, sizeof bits);
      sum += bits;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(subset.Pairs.size()));
}

// Records each benchmark's real time per iteration (the median over
// repetitions) while the console reporter prints as usual.
class TRecordingReporter final : public benchmark::ConsoleReporter {
 public:
  // The library chooses colour from --benchmark_color only for its own
  // reporter; this one colours a terminal and nothing else.
  TRecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      // With --benchmark_report_aggregates_only only the aggregates arrive.
      if (run.run_type == Run::RT_Iteration)
        seconds_[run.run_name.function_name].push_back(perIteration);
      else if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = perIteration;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds per iteration, or a negative value when the benchmark did not run.
  double Median(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
    const auto it = seconds_.find(name);
    if (it == seconds_.end()) return -1;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<TBenchPair> mix = MakePairMix(kSeed, kPerCell);
  const std::vector<TBenchPair> batchPairs = MakeBatchMixPairs(kBatchSeed, kPerCell);
  mix.insert(mix.end(), batchPairs.begin(), batchPairs.end());
  const std::vector<TCheckedPair> checked = CheckMix(mix);
  const std::vector<TSubset> subsets = MakeSubsets(checked);

#ifdef INTERSECT3D_BENCH_CGAL
  const std::array<TCgalKernel, kCgalKernels> cgalKernels = {
      TCgalKernel::ExactConstructions, TCgalKernel::InexactConstructions,
      TCgalKernel::SimpleCartesianLongDouble};
  // CGAL's segments per subset and kernel, built before any timing.
  std::vector<std::array<std::unique_ptr<TCgalPairs>, kCgalKernels>> cgal(subsets.size());
  for (std::size_t i = 0; i < subsets.size(); ++i)
    for (std::size_t k = 0; k < cgalKernels.size(); ++k)
      cgal[i][k] = MakeCgalPairs(cgalKernels[k], subsets[i].CgalInput);

  // Exact results must agree shape for shape; the mixed subset holds every pair.
  for (std::size_t k = 0; k < cgalKernels.size(); ++k) {
    std::size_t agree = 0;
    std::size_t shown = 0;
    for (std::size_t j = 0; j < checked.size(); ++j) {
      const TShape theirs = cgal[0][k]->Intersect(j);
      if (theirs == checked[j].Shape) {
        ++agree;
      } else if (shown++ < 5) {
        std::printf("  differs at pair %zu: kernel %s, %s %s\n", j, ShapeName(checked[j].Shape),
                    CgalKernelName(cgalKernels[k]), ShapeName(theirs));
      }
    }
    std::printf("%s agrees with the kernel's result shape on %zu of %zu pairs\n",
                CgalKernelName(cgalKernels[k]), agree, checked.size());
  }
  // The distances: the square of ours against the exact kernel's, to a
  // relative 1e-12 (CGAL's value reaches us as a double).
  {
    std::size_t agree = 0;
    std::size_t faults = 0;
    for (std::size_t j = 0; j < checked.size(); ++j) {
      double ours;
      try {
        const Extended d = SegmentDistance(checked[j].Pair.S1, checked[j].Pair.S2).Distance;
        ours = static_cast<double>(d * d);
      } catch (const EMathError&) {
        ++faults;
        continue;
      }
      const double theirs = cgal[0][0]->SquaredDistance(j);
      if (std::fabs(ours - theirs) <= 1e-12 * std::max(std::fabs(theirs), 1e-300)) ++agree;
    }
    std::printf(
        "cgal_epeck's squared distance agrees with the kernel's to 1e-12 on %zu of %zu "
        "pairs (%zu distance faults)\n",
        agree, checked.size(), faults);
  }
#endif
  std::printf("\n");
  std::fflush(stdout);  // before the library's own output, also into a pipe

  for (std::size_t i = 0; i < subsets.size(); ++i) {
    const TSubset& s = subsets[i];
    benchmark::RegisterBenchmark(("kernel/" + s.Name).c_str(), TimeKernel, std::cref(s), Intersect)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("kernel_steps/" + s.Name).c_str(), TimeKernel, std::cref(s),
                                 IntersectStepByStep)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("distance/" + s.Name).c_str(), TimeDistance, std::cref(s))
        ->Unit(benchmark::kMicrosecond);
#ifdef INTERSECT3D_BENCH_CGAL
    for (std::size_t k = 0; k < 2; ++k) {  // the exact and the inexact constructions
      const TCgalPairs& pairs = *cgal[i][k];
      benchmark::RegisterBenchmark(
          (std::string(CgalKernelName(cgalKernels[k])) + "_distance/" + s.Name).c_str(),
          [&pairs](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(pairs.SquaredDistanceAll());
            state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.Size()));
          })
          ->Unit(benchmark::kMicrosecond);
    }
    for (std::size_t k = 0; k < cgalKernels.size(); ++k) {
      const TCgalPairs& pairs = *cgal[i][k];
      benchmark::RegisterBenchmark(
          (std::string(CgalKernelName(cgalKernels[k])) + "/" + s.Name).c_str(),
          [&pairs](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(pairs.IntersectAll());
            state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.Size()));
          })
          ->Unit(benchmark::kMicrosecond);
    }
#endif
  }

  TRecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Ratios of time: below 1 the kernel is the faster.
  std::printf("\nTime per pair (ns), real time, median over repetitions; ratio = kernel / other\n");
  std::printf("%-14s %6s %8s %8s", "subset", "pairs", "kernel", "steps");
#ifdef INTERSECT3D_BENCH_CGAL
  for (const TCgalKernel k : cgalKernels) std::printf(" %10s", CgalKernelName(k) + 5);
#endif
  std::printf(" %11s", "kern/steps");
#ifdef INTERSECT3D_BENCH_CGAL
  for (const TCgalKernel k : cgalKernels)
    std::printf(" %11s", ("kern/" + std::string(CgalKernelName(k) + 5)).c_str());
#endif
  std::printf("\n");
  for (const TSubset& s : subsets) {
    const double n = static_cast<double>(s.Pairs.size());
    const double ours = reporter.Median("kernel/" + s.Name) / n * 1e9;
    const double steps = reporter.Median("kernel_steps/" + s.Name) / n * 1e9;
    if (ours < 0) continue;
    std::printf("%-14s %6zu %8.1f", s.Name.c_str(), s.Pairs.size(), ours);
    if (steps < 0)
      std::printf(" %8s", "-");
    else
      std::printf(" %8.1f", steps);
    std::vector<double> others;
#ifdef INTERSECT3D_BENCH_CGAL
    for (const TCgalKernel k : cgalKernels) {
      const double t = reporter.Median(std::string(CgalKernelName(k)) + "/" + s.Name) / n * 1e9;
      others.push_back(t);
      if (t < 0)
        std::printf(" %10s", "-");
      else
        std::printf(" %10.1f", t);
    }
#endif
    others.insert(others.begin(), steps);
    for (const double t : others) {
      if (t <= 0)
        std::printf(" %11s", "-");
      else
        std::printf(" %11.2f", ours / t);
    }
    std::printf("\n");
  }

  // The distance against Intersect and CGAL's squared distance.
  std::printf(
      "\nDistance per pair (ns); ratio = distance / other (the record against CGAL's square "
      "alone)\n");
  std::printf("%-14s %6s %8s %8s %10s %10s %11s %11s %11s\n", "subset", "pairs", "distance",
              "kernel", "epick", "epeck", "dist/kern", "dist/epick", "dist/epeck");
  for (const TSubset& s : subsets) {
    const double n = static_cast<double>(s.Pairs.size());
    const double ours = reporter.Median("distance/" + s.Name) / n * 1e9;
    if (ours < 0) continue;
    const double others[3] = {reporter.Median("kernel/" + s.Name) / n * 1e9,
                              reporter.Median("cgal_epick_distance/" + s.Name) / n * 1e9,
                              reporter.Median("cgal_epeck_distance/" + s.Name) / n * 1e9};
    std::printf("%-14s %6zu %8.1f", s.Name.c_str(), s.Pairs.size(), ours);
    std::printf(" %8.1f", others[0]);
    for (int k = 1; k < 3; ++k) {
      if (others[k] < 0)
        std::printf(" %10s", "-");
      else
        std::printf(" %10.1f", others[k]);
    }
    for (const double t : others) {
      if (t <= 0)
        std::printf(" %11s", "-");
      else
        std::printf(" %11.2f", ours / t);
    }
    std::printf("\n");
  }
  return 0;
}
