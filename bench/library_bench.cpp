// The library's Intersect and SegmentDistance, called through the shared
// library as another program calls them, beside the kernel's own on the
// same pairs (the kernel benchmark's mix): what the public records, the
// call into the library and the check of the caller's floating-point state
// cost. Checks first that both give the same bits.
#include <intersect3d/intersect3d.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_ratios.h"
#include "kernel/segment_distance.h"
#include "kernel_bench_pairs.h"
#include "numbers/faults.h"

namespace {

// Four benchmarks run over one set of pairs, which the first call of Pairs builds and a
// function-local static then keeps for the whole run. Building it drops the faulting pairs,
// converts the rest to the public types and compares both sides' answers, ending the process at
// the first difference. The benchmarks fetch the set before their timed loops, so neither the
// conversion nor the check is part of a timing.
constexpr std::uint64_t kSeed = 20240602;
// Two families times four kinds times 512 makes 4096 pairs before the faulting ones are dropped.
constexpr std::size_t kPerCell = 512;

// Index i is the same pair in all three vectors, so both sides do the same work in the same order.
struct TPairs {
  std::vector<TBenchPair> Kernel;
  std::vector<intersect3d::TSegment3> First;
  std::vector<intersect3d::TSegment3> Second;
};

intersect3d::TSegment3 PublicOf(const TSegment3& s) {
  return {{s.A.X, s.A.Y, s.A.Z}, {s.B.X, s.B.Y, s.B.Z}};
}

// Ten bytes are the x87 value; the rest of a long double is padding with unspecified content.
// Unlike ==, this tells 0 from -0 and accepts equal NaN bits.
bool Same(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
bool Same(const TPoint3& a, const intersect3d::TPoint3& b) {
  return Same(a.X, b.X) && Same(a.Y, b.Y) && Same(a.Z, b.Z);
}

// The mix without its faulting pairs, whose exception path is not timed.
const TPairs& Pairs() {
  static const TPairs pairs = [] {
    TPairs p;
    for (const TBenchPair& pair : MakePairMix(kSeed, kPerCell)) {
      TFault fault = TFault::None;
      const TIntersection k = TryIntersect(pair.S1, pair.S2, fault);
      if (fault != TFault::None) continue;
      const intersect3d::TSegment3 s1 = PublicOf(pair.S1), s2 = PublicOf(pair.S2);
      const intersect3d::TIntersection l = intersect3d::Intersect(s1, s2);
      const TSegmentDistance kd = SegmentDistance(pair.S1, pair.S2);
      const intersect3d::TSegmentDistance ld = intersect3d::SegmentDistance(s1, s2);
      // The two Kind enums are separate types compared by number, so their enumerators must keep
      // the same order. P and Q are compared whatever the kind is.
      if (static_cast<int>(k.Kind) != static_cast<int>(l.Kind) || !Same(k.P, l.P) ||
          !Same(k.Q, l.Q) || !Same(kd.Distance, ld.Distance) || !Same(kd.P, ld.P)) {
        std::fprintf(stderr, "the library's answer differs from the kernel's\n");
        std::exit(1);
      }
      p.Kernel.push_back(pair);
      p.First.push_back(s1);
      p.Second.push_back(s2);
    }
    std::printf("%zu pairs, the same bits through the library and the kernel\n", p.Kernel.size());
    return p;
  }();
  return pairs;
}

void BM_KernelIntersect(benchmark::State& state) {
  const TPairs& pairs = Pairs();
  for (auto _ : state)
    for (const TBenchPair& pair : pairs.Kernel)
      benchmark::DoNotOptimize(Intersect(pair.S1, pair.S2));
  // One iteration is a pass over the whole set, so the rate comes out per pair.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.Kernel.size()));
}

void BM_LibraryIntersect(benchmark::State& state) {
  const TPairs& pairs = Pairs();
  for (auto _ : state)
    for (std::size_t i = 0; i < pairs.First.size(); ++i)
      benchmark::DoNotOptimize(intersect3d::Intersect(pairs.First[i], pairs.Second[i]));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.First.size()));
}

void BM_KernelSegmentDistance(benchmark::State& state) {
  const TPairs& pairs = Pairs();
  for (auto _ : state)
    for (const TBenchPair& pair : pairs.Kernel)
      benchmark::DoNotOptimize(SegmentDistance(pair.S1, pair.S2));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.Kernel.size()));
}

void BM_LibrarySegmentDistance(benchmark::State& state) {
  const TPairs& pairs = Pairs();
  for (auto _ : state)
    for (std::size_t i = 0; i < pairs.First.size(); ++i)
      benchmark::DoNotOptimize(intersect3d::SegmentDistance(pairs.First[i], pairs.Second[i]));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.First.size()));
}

BENCHMARK(BM_KernelIntersect);
BENCHMARK(BM_LibraryIntersect);
BENCHMARK(BM_KernelSegmentDistance);
BENCHMARK(BM_LibrarySegmentDistance);

}  // namespace

int main(int argc, char** argv) {
  // These names are plain strings that must follow any renaming of the functions above.
  return RunWithRatios(argc, argv,
                       {{"BM_LibraryIntersect", "BM_KernelIntersect"},
                        {"BM_LibrarySegmentDistance", "BM_KernelSegmentDistance"}});
}
