// Lines per second of elapsed time on 10^6 lines of the batch mix and of
// random numbers, with 1, 2, 4 ... workers and one per core, beside the
// read-and-split program and cat; beside as many independent one-worker
// processes, each on its part of the lines (the machine's own ceiling); and
// beside a fixed sum of pure arithmetic split over as many threads (the
// ceiling of computing alone). --exact with one worker and with one per
// core beside the plain run alike. INTERSECT3D_OTHER_BATCH names another
// build of the tool to time beside them.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_mix.h"
#include "batch_bench_run.h"
#include "random_lines.h"

namespace {

// 10^6 lines each: the batch mix, and random numbers.
constexpr std::size_t kManyLines = 1000000;

const TInput& ManyMixLines() {
  static const TInput input = [] {
    std::string text;
    for (const TTextPair& pair : MakeTextPairMix(20240611, kManyLines / 4))
      text += BatchLineOf(pair) + '\n';
    return WriteInput(text);
  }();
  return input;
}

const TInput& ManyRandomLines() {
  static const TInput input = [] {
    std::string text;
    for (const std::string& line : MakeRandomLines(20261223, kManyLines)) text += line + '\n';
    return WriteInput(text);
  }();
  return input;
}

// Elapsed time per run, for the lines per second that workers give.
void RegisterElapsed(const std::string& name, const char* program, std::vector<std::string> args,
                     const TInput& (*input)()) {
  benchmark::RegisterBenchmark(
      name.c_str(),
      [program, args, input](benchmark::State& state) {
        for (auto _ : state) {
          double elapsed = 0;
          RunOnInput(state, program, input(), TFeed::File, 0, args, &elapsed);
          state.SetIterationTime(elapsed);
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kManyLines));
      })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->MinTime(2);
}

std::map<std::pair<std::string, unsigned>, std::vector<TInput>>& Parts() {
  static std::map<std::pair<std::string, unsigned>, std::vector<TInput>> parts;
  return parts;
}

// The input cut into parts of whole lines, as even in lines as can be,
// written once per run (the files only: their text stays in the input).
const std::vector<TInput>& PartsOf(const TInput& input, unsigned parts) {
  std::vector<TInput>& files = Parts()[{input.Path, parts}];
  if (files.empty()) {
    std::size_t lines = 0;
    for (const char c : input.Text) lines += c == '\n' ? 1 : 0;
    std::size_t at = 0;
    for (unsigned k = 0; k < parts; ++k) {
      std::size_t end = at;
      for (std::size_t n = lines / parts + (k < lines % parts ? 1 : 0); n > 0; --n)
        end = input.Text.find('\n', end) + 1;
      files.push_back({WriteInput(input.Text.substr(at, end - at)).Path, {}});
      at = end;
    }
  }
  return files;
}

// The machine's own ceiling for n workers: n processes of the tool with one
// worker each, each on its part of the lines, all started at once; elapsed
// time until the last has finished. No sharing inside a process holds them
// back, so this is what the cores give.
double RunIndependently(benchmark::State& state, const char* program,
                        const std::vector<TInput>& parts) {
  std::vector<pid_t> pids;
  const auto start = std::chrono::steady_clock::now();
  for (const TInput& part : parts) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, part.Path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char one[] = "1";
    char jobs[] = "-j";
    char* argv[] = {const_cast<char*>(program), jobs, one, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0)
      pids.push_back(pid);
    else
      state.SkipWithError("the program did not start");
    posix_spawn_file_actions_destroy(&actions);
  }
  for (const pid_t pid : pids) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("the program did not run as expected");
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RegisterIndependent(const std::string& name, const char* program, unsigned processes,
                         const TInput& (*input)()) {
  benchmark::RegisterBenchmark(
      name.c_str(),
      [program, processes, input](benchmark::State& state) {
        const std::vector<TInput>& parts = PartsOf(input(), processes);
        for (auto _ : state) state.SetIterationTime(RunIndependently(state, program, parts));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kManyLines));
      })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->MinTime(2);
}

// The machine's ceiling for arithmetic alone: a fixed amount of x87 work,
// with no memory traffic and no sharing, split evenly over n threads;
// elapsed time until the last has finished. Where this does not scale by n,
// nor can anything that computes.
double ComputeOnly(unsigned threads) {
  constexpr long kTotalSteps = 800'000'000;
  const long steps = kTotalSteps / threads;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> running;
  for (unsigned t = 0; t < threads; ++t)
    running.emplace_back([steps] {
      long double a = 1, b = 2, c = 3, d = 4;
      for (long i = 0; i < steps; ++i) {
        a = a * 0.999999L + 1;
        b = b * 0.999999L + 1;
        c = c * 0.999999L + 1;
        d = d * 0.999999L + 1;
      }
      benchmark::DoNotOptimize(a + b + c + d);
    });
  for (std::thread& t : running) t.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RegisterComputeOnly(const std::string& name, unsigned threads) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [threads](benchmark::State& state) {
                                 for (auto _ : state) state.SetIterationTime(ComputeOnly(threads));
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->MinTime(2);
}

unsigned Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1;
}

}  // namespace

TRatioRows RegisterElapsedRows() {
  const unsigned cores = Cores();
  std::printf("elapsed-time rows: %zu lines each in %s and %s; %u cores usable\n", kManyLines,
              ManyMixLines().Path.c_str(), ManyRandomLines().Path.c_str(), cores);
  std::vector<unsigned> jobs = {1};
  for (unsigned j = 2; j < cores; j *= 2) jobs.push_back(j);
  if (cores > 1) jobs.push_back(cores);
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const auto& [what, input] :
       {std::pair<std::string, const TInput& (*)()>{"mix", ManyMixLines},
        std::pair<std::string, const TInput& (*)()>{"random", ManyRandomLines}}) {
    const std::string one = "Elapsed/BatchTool/" + what + "/j1";
    for (const unsigned j : jobs)
      RegisterElapsed("Elapsed/BatchTool/" + what + "/j" + std::to_string(j),
                      INTERSECT3D_BATCH_TOOL, {"-j", std::to_string(j)}, input);
    RegisterElapsed("Elapsed/ReadAndSplitOnly/" + what, INTERSECT3D_SPLIT_BASELINE, {}, input);
    RegisterElapsed("Elapsed/Cat/" + what, "cat", {}, input);
    ratios.push_back({"Elapsed/ReadAndSplitOnly/" + what, one});
    ratios.push_back({"Elapsed/Cat/" + what, one});
    if (const char* other = std::getenv("INTERSECT3D_OTHER_BATCH")) {
      RegisterElapsed("Elapsed/OtherBatchTool/" + what, other, {}, input);
      ratios.push_back({"Elapsed/OtherBatchTool/" + what, one});
    }
    for (const unsigned j : jobs)
      if (j != 1) {
        const std::string n = std::to_string(j);
        RegisterIndependent("Elapsed/IndependentProcesses/" + what + "/p" + n,
                            INTERSECT3D_BATCH_TOOL, j, input);
        ratios.push_back({"Elapsed/BatchTool/" + what + "/j" + n, one});
        ratios.push_back({"Elapsed/IndependentProcesses/" + what + "/p" + n, one});
      }
  }
  for (const unsigned j : jobs) {
    RegisterComputeOnly("Elapsed/ComputeOnly/t" + std::to_string(j), j);
    if (j != 1)
      ratios.push_back({"Elapsed/ComputeOnly/t" + std::to_string(j), "Elapsed/ComputeOnly/t1"});
  }
  // --exact with one worker and with one per core, beside the plain run alike.
  for (const unsigned j : {1U, cores}) {
    const std::string n = std::to_string(j);
    RegisterElapsed("Elapsed/BatchToolExact/mix/j" + n, INTERSECT3D_BATCH_TOOL,
                    {"-j", n, "--exact"}, ManyMixLines);
    ratios.push_back({"Elapsed/BatchToolExact/mix/j" + n, "Elapsed/BatchTool/mix/j" + n});
    if (j == cores) break;
  }
  return ratios;
}

void RemoveElapsedInputs() {
  for (const TInput* input : {&ManyMixLines(), &ManyRandomLines()})
    std::remove(input->Path.c_str());
  for (const auto& [whole, parts] : Parts())
    for (const TInput& part : parts) std::remove(part.Path.c_str());
}
