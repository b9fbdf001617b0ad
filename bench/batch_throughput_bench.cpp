// intersect3d-batch's lines per second on two files of 10^6 lines, the batch
// mix and random numbers, with one worker and with every core, beside a
// program that only reads and splits the same lines and beside cat. The
// ratios are what deciding and printing cost on top of reading, and how the
// workers scale. INTERSECT3D_OTHER_BATCH names another build of the tool to
// time beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "batch_bench_mix.h"
#include "bench_ratios.h"
#include "random_lines.h"

extern char** environ;

namespace {

constexpr std::size_t kLines = 1000000;

std::string WriteInput(const char* what, const std::vector<std::string>& lines) {
  char name[64];
  std::snprintf(name, sizeof name, "/tmp/intersect3d-batch-bench-%s-XXXXXX", what);
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  close(fd);
  std::ofstream out(name, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
  return name;
}

const std::string& MixFile() {
  static const std::string path = [] {
    std::vector<std::string> lines;
    for (const TTextPair& pair : MakeTextPairMix(20240611, kLines / 4))
      lines.push_back(BatchLineOf(pair));
    return WriteInput("mix", lines);
  }();
  return path;
}

const std::string& RandomFile() {
  static const std::string path = WriteInput("random", MakeRandomLines(20261223, kLines));
  return path;
}

// Runs argv with input on standard input and its output thrown away; a
// failing run stops the benchmark rather than time an error path.
void RunOnInput(benchmark::State& state, std::vector<std::string> args, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    state.SkipWithError("the program did not run as expected");
  posix_spawn_file_actions_destroy(&actions);
}

void Register(const std::string& name, std::vector<std::string> args,
              const std::string& (*input)()) {
  benchmark::RegisterBenchmark(name.c_str(), [args, input](benchmark::State& state) {
    for (auto _ : state) RunOnInput(state, args, input());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
  })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
}

unsigned Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  const unsigned cores = Cores();
  std::printf("inputs: %zu lines each in %s and %s; %u cores usable\n", kLines,
              MixFile().c_str(), RandomFile().c_str(), cores);
  std::vector<unsigned> jobs = {1};
  for (unsigned j = 2; j < cores; j *= 2) jobs.push_back(j);
  if (cores > 1) jobs.push_back(cores);
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const auto& [what, input] : {std::pair<std::string, const std::string& (*)()>{"mix", MixFile},
                                    std::pair<std::string, const std::string& (*)()>{"random", RandomFile}}) {
    for (const unsigned j : jobs)
      Register("BM_BatchTool/" + what + "/j" + std::to_string(j),
               {INTERSECT3D_BATCH_TOOL, "-j", std::to_string(j)}, input);
    Register("BM_ReadAndSplitOnly/" + what, {INTERSECT3D_SPLIT_BASELINE}, input);
    // Another build of the tool, say the one before a change, in the same run.
    if (const char* other = std::getenv("INTERSECT3D_OTHER_BATCH")) {
      Register("BM_OtherBatchTool/" + what, {other}, input);
      ratios.push_back({"BM_OtherBatchTool/" + what, "BM_BatchTool/" + what + "/j1"});
    }
    Register("BM_Cat/" + what, {"cat"}, input);
    const std::string one = "BM_BatchTool/" + what + "/j1";
    ratios.push_back({"BM_ReadAndSplitOnly/" + what, one});
    ratios.push_back({"BM_Cat/" + what, one});
    for (const unsigned j : jobs)
      if (j != 1) ratios.push_back({"BM_BatchTool/" + what + "/j" + std::to_string(j), one});
  }
  const int status = RunWithRatios(argc, argv, ratios);
  std::remove(MixFile().c_str());
  std::remove(RandomFile().c_str());
  return status;
}
