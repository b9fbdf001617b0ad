// A CGAL line filter (intersect3d_cgal_line_filter, when CGAL is installed)
// beside the batch tool, pair by pair, on 17-digit decimals and on small
// integers.
#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

#ifdef INTERSECT3D_CGAL_FILTER
namespace {

// A CGAL line filter beside the tool, on the 17-digit lines and on small
// integers: "ratio" is how many times the tool's time the peer takes.
void BM_CgalFilterBesideToolOnDigits17(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_CGAL_FILTER, &Digits17Input(), TFeed::File, 0, {}},
            {INTERSECT3D_BATCH_TOOL, &Digits17Input(), TFeed::File, 0});
}

void BM_CgalFilterBesideToolOnSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_CGAL_FILTER, &SmallIntegerInput(), TFeed::File, 0, {}},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

}  // namespace
#endif

void RegisterPeerRows() {
#ifdef INTERSECT3D_CGAL_FILTER
  RegisterTimedRows({
      {"BM_CgalFilterBesideToolOnDigits17", BM_CgalFilterBesideToolOnDigits17, 21},
      {"BM_CgalFilterBesideToolOnSmallIntegers", BM_CgalFilterBesideToolOnSmallIntegers, 21},
  });
#endif
}
