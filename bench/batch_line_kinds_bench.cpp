// What lines of one kind cost the batch tool beside lines of another, pair by
// pair: 100,000 lines that are all errors beside the valid ones; overflow
// faults and texts that are not numbers beside answered lines of the same
// length (and the faults beside small integers); 17-digit decimals beside
// small integers; crossing lines of small integers scaled to 1e-1200 ...
// 1e-4950, or by 1e-10, 1e17, 1e300, 2^-20 as Python's Decimal prints them,
// beside small-integer lines and beside the same lines unscaled (and in
// json).
#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

namespace {

// Error lines beside valid ones, as many of each.
void BM_ErrorLinesBesideValidLines(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ErrorInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}

// Overflow faults beside lines of the same length that are answered, and
// beside small integers; and lines with a text that is not a number beside
// the same lines answered.
void BM_OverflowLinesBesideAnsweredOfSameLength(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &OverflowInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &AnsweredExtremeInput(), TFeed::File, 0});
}

void BM_OverflowLinesBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &OverflowInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

void BM_NotANumberLinesBesideAnsweredOfSameLength(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &NotANumberInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

// The same in JSON Lines, whose error rows escape their messages.
void BM_NotANumberLinesBesideAnsweredOfSameLengthJson(benchmark::State& state) {
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &NotANumberInput(), TFeed::File, 1, {"-j", "1", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0, {"-j", "1", "--format=json"}});
}

// Full-precision decimals beside small integers: what long texts cost.
void BM_Digits17BesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &Digits17Input(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

// Answers at extreme magnitudes beside small-integer lines and beside the
// same crossing lines unscaled: what printing far from 1 costs.
void BM_TinyScaledBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

void BM_TinyScaledBesideCrossingIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &CrossingIntegerInput(), TFeed::File, 0});
}

void BM_DecimalScaledBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &DecimalScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

void BM_DecimalScaledBesideCrossingIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &DecimalScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &CrossingIntegerInput(), TFeed::File, 0});
}

// The round-trip text of json at those magnitudes, beside json on the
// crossing lines unscaled.
void BM_TinyScaledJsonBesideCrossingIntegersJson(benchmark::State& state) {
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0, {"-j", "1", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL,
       &CrossingIntegerInput(),
       TFeed::File,
       0,
       {"-j", "1", "--format=json"}});
}

}  // namespace

void RegisterLineKindRows() {
  RegisterTimedRows({
      {"BM_ErrorLinesBesideValidLines", BM_ErrorLinesBesideValidLines, 41},
      {"BM_OverflowLinesBesideAnsweredOfSameLength", BM_OverflowLinesBesideAnsweredOfSameLength,
       41},
      {"BM_OverflowLinesBesideSmallIntegers", BM_OverflowLinesBesideSmallIntegers, 41},
      {"BM_NotANumberLinesBesideAnsweredOfSameLength", BM_NotANumberLinesBesideAnsweredOfSameLength,
       41},
      {"BM_NotANumberLinesBesideAnsweredOfSameLengthJson",
       BM_NotANumberLinesBesideAnsweredOfSameLengthJson, 41},
      {"BM_Digits17BesideSmallIntegers", BM_Digits17BesideSmallIntegers, 21},
      {"BM_TinyScaledBesideSmallIntegers", BM_TinyScaledBesideSmallIntegers, 21},
      {"BM_TinyScaledBesideCrossingIntegers", BM_TinyScaledBesideCrossingIntegers, 21},
      {"BM_DecimalScaledBesideSmallIntegers", BM_DecimalScaledBesideSmallIntegers, 21},
      {"BM_DecimalScaledBesideCrossingIntegers", BM_DecimalScaledBesideCrossingIntegers, 21},
      {"BM_TinyScaledJsonBesideCrossingIntegersJson", BM_TinyScaledJsonBesideCrossingIntegersJson,
       21},
  });
}
