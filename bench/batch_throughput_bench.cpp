// intersect3d-batch's time per line on a 100,000-line input, beside a program
// that only reads and splits the same lines: the ratio is what deciding and
// printing cost on top of reading. Then, run pair by pair, the tool beside the
// same tool built to write only in large writes, from a file and from a pipe
// fed as fast as it drains: what answering as it reads costs; and 100,000
// lines that are all errors beside the valid ones: what an error line costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "batch_bench_mix.h"
#include "bench_ratios.h"

extern char** environ;

namespace {

constexpr std::size_t kLines = 100000;

struct TInput {
  std::string Path;
  std::string Text;
};

// Written once per run, in the system's temporary folder.
TInput WriteInput(const std::string& text) {
  char name[] = "/tmp/intersect3d-batch-bench-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  close(fd);
  std::ofstream out(name, std::ios::binary);
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
  return {name, text};
}

const std::vector<TTextPair>& Pairs() {
  static const std::vector<TTextPair> pairs = MakeTextPairMix(20240611, kLines / 4);
  return pairs;
}

const TInput& ValidInput() {
  static const TInput input = [] {
    std::string text;
    for (const TTextPair& pair : Pairs()) text += BatchLineOf(pair) + '\n';
    return WriteInput(text);
  }();
  return input;
}

// The same lines, each made an error of one of four kinds in turn: a field
// that is not a number, one out of range, a field missing, one too many. (An
// arithmetic fault needs numbers so large that reading them is what costs,
// in a valid line as much.)
const TInput& ErrorInput() {
  static const TInput input = [] {
    std::string text;
    std::size_t n = 0;
    for (TTextPair pair : Pairs()) {
      switch (n++ % 4) {
        case 0: pair.Texts[6] += 'x'; break;
        case 1: pair.Texts[3] = "1e5000"; break;
        case 2: pair.Texts[11].clear(); break;
        default: pair.Texts[11] += " 0"; break;
      }
      std::string line = BatchLineOf(pair);
      if (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + '\n';
    }
    return WriteInput(text);
  }();
  return input;
}

enum class TFeed { File, Pipe };

// Runs program on the input, from the file or through a pipe that this
// process fills as fast as it drains, with the output thrown away, and
// returns the processor time the program took: its own work, apart from
// whatever else the shared machine runs meanwhile. A failing run stops the
// benchmark rather than time an error path.
double RunOnInput(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
                int expectedStatus) {
  int ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (feed == TFeed::File) {
    posix_spawn_file_actions_addopen(&actions, 0, input.Path.c_str(), O_RDONLY, 0);
  } else {
    if (pipe(ends) != 0) state.SkipWithError("no pipe");
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  int status = 0;
  bool ran = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
  if (feed == TFeed::Pipe) {
    close(ends[0]);
    for (std::size_t at = 0; ran && at < input.Text.size();) {
      const ssize_t wrote = write(ends[1], input.Text.data() + at, input.Text.size() - at);
      if (wrote <= 0) ran = false;
      else at += static_cast<std::size_t>(wrote);
    }
    close(ends[1]);
  }
  rusage usage{};
  if (!ran || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expectedStatus)
    state.SkipWithError("the program did not run as expected");
  posix_spawn_file_actions_destroy(&actions);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Run(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
         int expectedStatus) {
  for (auto _ : state) state.SetIterationTime(RunOnInput(state, program, input, feed, expectedStatus));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

struct TProgramRun {
  const char* Program;
  const TInput* Input;
  TFeed Feed;
  int ExpectedStatus;
};

// a and b run in turn, pair by pair, so that the shared machine's drift falls
// on both alike; "ratio" is the median over the pairs of a's time over b's.
void RunPaired(benchmark::State& state, const TProgramRun& a, const TProgramRun& b) {
  std::vector<double> ratios;
  for (auto _ : state) {
    const double ta = RunOnInput(state, a.Program, *a.Input, a.Feed, a.ExpectedStatus);
    const double tb = RunOnInput(state, b.Program, *b.Input, b.Feed, b.ExpectedStatus);
    state.SetIterationTime(ta);
    if (tb > 0) ratios.push_back(ta / tb);
  }
  std::sort(ratios.begin(), ratios.end());
  if (!ratios.empty()) state.counters["ratio"] = ratios[ratios.size() / 2];
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void BM_BatchTool(benchmark::State& state) {
  Run(state, INTERSECT3D_BATCH_TOOL, ValidInput(), TFeed::File, 0);
}
void BM_ReadAndSplitOnly(benchmark::State& state) {
  Run(state, INTERSECT3D_SPLIT_BASELINE, ValidInput(), TFeed::File, 0);
}
// The tool beside itself writing only in large writes and at the end: what
// answering as it reads costs.
void BM_AnsweringAsItReadsFromFile(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::File, 0});
}
void BM_AnsweringAsItReadsFromPipe(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::Pipe, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::Pipe, 0});
}
// Error lines beside valid ones, as many of each.
void BM_ErrorLinesBesideValidLines(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ErrorInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}

#define INTERSECT3D_BATCH_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()
INTERSECT3D_BATCH_BENCH(BM_BatchTool)->MinTime(2);
INTERSECT3D_BATCH_BENCH(BM_ReadAndSplitOnly)->MinTime(2);
INTERSECT3D_BATCH_BENCH(BM_AnsweringAsItReadsFromFile)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_AnsweringAsItReadsFromPipe)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_ErrorLinesBesideValidLines)->Iterations(41);

}  // namespace

int main(int argc, char** argv) {
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  std::printf("input: %zu lines in %s and %s\n", kLines, ValidInput().Path.c_str(),
              ErrorInput().Path.c_str());
  std::printf("times: each program's processor time, user and system; \"ratio\": the paired\n"
              "benchmarks' median of the first program's time over the second's\n");
  const int status = RunWithRatios(argc, argv, {{"BM_BatchTool", "BM_ReadAndSplitOnly"}});
  std::remove(ValidInput().Path.c_str());
  std::remove(ErrorInput().Path.c_str());
  return status;
}
