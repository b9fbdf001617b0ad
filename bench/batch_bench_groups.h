// The groups of rows of intersect3d_batch_throughput_bench, a file each by
// what it measures; main registers them in this order. A group that prints
// ratios returns them as (row, baseline) pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

using TRatioRows = std::vector<std::pair<std::string, std::string>>;

// batch_reading_bench.cpp: deciding and printing on top of reading, and
// answering as the tool reads.
TRatioRows RegisterReadingRows();
// batch_line_kinds_bench.cpp: lines of one kind beside lines of another.
void RegisterLineKindRows();
// batch_exact_bench.cpp: --exact beside the plain run.
void RegisterExactRows();
// With INTERSECT3D_OTHER_BATCH, that build beside the tool on the exact
// decimals (called from RegisterOtherBuildRows).
void RegisterOtherBuildExactRows();
void RemoveExactInputs();
// batch_peer_bench.cpp: a CGAL line filter beside the tool.
void RegisterPeerRows();
// batch_formats_bench.cpp: json and tsv beside text.
void RegisterFormatRows();
// batch_elapsed_bench.cpp: lines per second with 1, 2, 4 ... workers.
TRatioRows RegisterElapsedRows();
void RemoveElapsedInputs();
// batch_hostile_bench.cpp: time and memory per line on hostile inputs;
// MeasureChild is the child each of its runs is measured in.
TRatioRows RegisterHostileRows();
int MeasureChild(char** argv);
void RemoveHostileFiles();
// batch_other_build_bench.cpp: INTERSECT3D_OTHER_BATCH beside the tool.
void RegisterOtherBuildRows();
