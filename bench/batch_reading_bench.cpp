// The batch tool with one worker, its processor time on 100,000 lines of the
// bench's mix beside a program that only reads and splits the same lines:
// the ratio is what deciding and printing cost on top of reading. Then, pair
// by pair, beside the same tool built to write only in large writes, from a
// file and from a pipe fed as fast as it drains: what answering as it reads
// costs.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

namespace {

void BM_BatchTool(benchmark::State& state) {
  Run(state, INTERSECT3D_BATCH_TOOL, ValidInput(), TFeed::File, 0);
}

void BM_ReadAndSplitOnly(benchmark::State& state) {
  for (auto _ : state)
    state.SetIterationTime(
        RunOnInput(state, INTERSECT3D_SPLIT_BASELINE, ValidInput(), TFeed::File, 0, {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

// The tool beside itself writing only in large writes and at the end: what
// answering as it reads costs.
void BM_AnsweringAsItReadsFromFile(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::File, 0, {}});
}

void BM_AnsweringAsItReadsFromPipe(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::Pipe, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::Pipe, 0, {}});
}

}  // namespace

TRatioRows RegisterReadingRows() {
  RegisterTimedRows({
      {"BM_BatchTool", BM_BatchTool, 0},
      {"BM_ReadAndSplitOnly", BM_ReadAndSplitOnly, 0},
      {"BM_AnsweringAsItReadsFromFile", BM_AnsweringAsItReadsFromFile, 41},
      {"BM_AnsweringAsItReadsFromPipe", BM_AnsweringAsItReadsFromPipe, 41},
  });
  return {{"BM_BatchTool", "BM_ReadAndSplitOnly"}};
}
