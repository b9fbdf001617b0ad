// A program of the batch benchmark run on an input and timed: the inputs as
// temporary files, one run's processor time, and two programs run in turn,
// pair by pair.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The lines of each input of the processor-time rows.
inline constexpr std::size_t kLines = 100000;

struct TInput {
  std::string Path;
  std::string Text;
};

// A new empty file in the system's temporary folder.
std::string TemporaryName();
// Written once per run.
TInput WriteInput(const std::string& text);

enum class TFeed { File, Pipe };

// Runs program on the input, from the file or through a pipe that this
// process fills as fast as it drains, with the output thrown away, and
// returns the processor time the program took: its own work, apart from
// whatever else the shared machine runs meanwhile. A failing run stops the
// benchmark rather than time an error path.
double RunOnInput(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
                  int expectedStatus, std::vector<std::string> args = {"-j", "1"},
                  double* elapsed = nullptr);

// Each iteration one run's processor time, kLines items.
void Run(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
         int expectedStatus);

struct TProgramRun {
  const char* Program;
  const TInput* Input;
  TFeed Feed;
  int ExpectedStatus;
  std::vector<std::string> Args = {"-j", "1"};
};

// a and b run in turn, pair by pair, so that the shared machine's drift falls
// on both alike; "ratio" is the median over the pairs of a's time over b's.
void RunPaired(benchmark::State& state, const TProgramRun& a, const TProgramRun& b);

// A row of processor-time runs: its name, what it runs, and how many runs
// (or pairs) it takes; 0: as many as two seconds take.
struct TTimedRow {
  std::string Name;
  std::function<void(benchmark::State&)> Run;
  int Iterations;
};
// Each row, in milliseconds of the time its runs set.
void RegisterTimedRows(const std::vector<TTimedRow>& rows);
