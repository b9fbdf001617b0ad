// intersect3d-batch timed as a whole program: processor time per line with
// one worker, each figure beside a baseline of the same run (mostly pair by
// pair, the "ratio" column), then elapsed time with many workers. The rows
// are registered by group, a file each (batch_bench_groups.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "bench_ratios.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--measure-child") return MeasureChild(argv + 2);
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  std::printf("input: %zu lines in %s and %s\n", kLines, ValidInput().Path.c_str(),
              ErrorInput().Path.c_str());
  std::printf(
      "times: each program's processor time, user and system; \"ratio\": the paired\n"
      "benchmarks' median of the first program's time over the second's\n");
  TRatioRows ratios = RegisterReadingRows();
  RegisterLineKindRows();
  RegisterExactRows();
  RegisterPeerRows();
  RegisterFormatRows();
  for (const auto& r : RegisterElapsedRows()) ratios.push_back(r);
  for (const auto& r : RegisterHostileRows()) ratios.push_back(r);
  RegisterOtherBuildRows();
  const int status = RunWithRatios(argc, argv, ratios);
  RemoveLineInputs();
  RemoveElapsedInputs();
  RemoveExactInputs();
  RemoveHostileFiles();
  return status;
}
