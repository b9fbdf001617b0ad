// intersect3d-batch's time per line on a 100,000-line input, beside a program
// that only reads and splits the same lines: the ratio is what deciding and
// printing cost on top of reading.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "batch_bench_mix.h"
#include "bench_ratios.h"

extern char** environ;

namespace {

constexpr std::size_t kLines = 100000;

// Written once per run, in the system's temporary folder.
const std::string& InputFile() {
  static const std::string path = [] {
    char name[] = "/tmp/intersect3d-batch-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
      std::perror("mkstemp");
      std::exit(1);
    }
    close(fd);
    std::ofstream out(name, std::ios::binary);
    for (const TTextPair& pair : MakeTextPairMix(20240611, kLines / 4))
      out << BatchLineOf(pair) << '\n';
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", name);
      std::exit(1);
    }
    return std::string(name);
  }();
  return path;
}

// Runs program with the input file on standard input and its output thrown
// away; a failing run stops the benchmark rather than time an error path.
void RunOnInput(benchmark::State& state, const char* program, int expectedStatus) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, InputFile().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expectedStatus)
    state.SkipWithError("the program did not run as expected");
  posix_spawn_file_actions_destroy(&actions);
}

void BM_BatchTool(benchmark::State& state) {
  for (auto _ : state) RunOnInput(state, INTERSECT3D_BATCH_TOOL, 0);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void BM_ReadAndSplitOnly(benchmark::State& state) {
  for (auto _ : state) RunOnInput(state, INTERSECT3D_SPLIT_BASELINE, 0);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

BENCHMARK(BM_BatchTool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadAndSplitOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  std::printf("input: %zu lines in %s\n", kLines, InputFile().c_str());
  const int status =
      RunWithRatios(argc, argv, {{"BM_BatchTool", "BM_ReadAndSplitOnly"}});
  std::remove(InputFile().c_str());
  return status;
}
