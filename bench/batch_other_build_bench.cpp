// Another build of the batch tool (INTERSECT3D_OTHER_BATCH, say the one
// before a change) beside this one, pair by pair.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

// The other build beside this one, one worker each, pair by pair: on the
// bench's mix, the random numbers, the 17-digit lines, the crossing lines
// and those scaled far from 1 (also in json); --exact on the mix and the
// random numbers (the exact decimals' rows are RegisterOtherBuildExactRows').
void RegisterOtherBuildRows() {
  const char* other = std::getenv("INTERSECT3D_OTHER_BATCH");
  if (other == nullptr) return;
  struct TOtherRow {
    std::string What;
    const TInput& (*Input)();
    std::vector<std::string> Args;
  };
  const std::vector<std::string> json = {"-j", "1", "--format=json"};
  for (const TOtherRow& row : std::vector<TOtherRow>{
           {"mix", ValidInput, {"-j", "1"}},
           {"random", RandomInput, {"-j", "1"}},
           {"digits17", Digits17Input, {"-j", "1"}},
           {"crossing", CrossingIntegerInput, {"-j", "1"}},
           {"tiny", TinyScaledInput, {"-j", "1"}},
           {"scaled", DecimalScaledInput, {"-j", "1"}},
           {"tiny-json", TinyScaledInput, json},
           {"scaled-json", DecimalScaledInput, json},
           {"mix-exact", ValidInput, {"-j", "1", "--exact"}},
           {"random-exact", RandomInput, {"-j", "1", "--exact"}},
           {"mix-json-exact", ValidInput, {"-j", "1", "--exact", "--format=json"}}})
    benchmark::RegisterBenchmark(
        ("BM_OtherBesideTool/" + row.What).c_str(),
        [other, row](benchmark::State& state) {
          RunPaired(state, {other, &row.Input(), TFeed::File, 0, row.Args},
                    {INTERSECT3D_BATCH_TOOL, &row.Input(), TFeed::File, 0, row.Args});
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        // The build before prints the round-trip text far from 1 through the
        // C library, seconds a run: fewer pairs there.
        ->Iterations(row.Args == json ? 7 : 21);
  RegisterOtherBuildExactRows();
}
