// The machine formats, json and tsv, beside the text one, pair by pair on the
// bench's mix: what they cost; json beside text also with --exact.
#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

namespace {

// The machine formats beside the text one, on the same lines; each line's
// coordinates are written to read back to the same bits instead of 15
// digits. And the same with the exact second opinion's fields.
void BM_JsonBesideText(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--format=json"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}

void BM_TsvBesideText(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--format=tsv"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}

void BM_JsonExactBesideTextExact(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL,
             &ValidInput(),
             TFeed::File,
             0,
             {"-j", "1", "--exact", "--format=json"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--exact"}});
}

}  // namespace

void RegisterFormatRows() {
  RegisterTimedRows({
      {"BM_JsonBesideText", BM_JsonBesideText, 41},
      {"BM_TsvBesideText", BM_TsvBesideText, 41},
      {"BM_JsonExactBesideTextExact", BM_JsonExactBesideTextExact, 11},
  });
}
