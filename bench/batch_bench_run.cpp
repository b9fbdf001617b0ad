/*
 * Starts a program as a child process on a prepared input, discards its output and turns the
 * child's resource usage into the time a benchmark row records. WriteInput keeps the text beside
 * the path of its file, so one TInput can feed a child either from the file or through a pipe. Run
 * and RunPaired both get their numbers from RunOnInput and hand them over with SetIterationTime,
 * which is why RegisterTimedRows registers each row with UseManualTime.
 */
#include "batch_bench_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

std::string TemporaryName() {
  // mkstemp overwrites the six X's in place, so this must be a writable array and not a pointer to
  // a literal.
  char name[] = "/tmp/intersect3d-batch-bench-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  close(fd);
  return name;
}

TInput WriteInput(const std::string& text) {
  const std::string name = TemporaryName();
  std::ofstream out(name, std::ios::binary);
  // Flushed before the test, because a full disk may show only when the buffered bytes are really
  // written.
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::exit(1);
  }
  return {name, text};
}

double RunOnInput(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
                  int expectedStatus, std::vector<std::string> args, double* elapsed) {
  int ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (feed == TFeed::File) {
    posix_spawn_file_actions_addopen(&actions, 0, input.Path.c_str(), O_RDONLY, 0);
  } else {
    if (pipe(ends) != 0) state.SkipWithError("no pipe");
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    // The child keeps only descriptor 0. If it still held the write end, its own copy would keep
    // the pipe open and it would never read end of file.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>(program)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // Taken before the spawn, so the elapsed time includes starting the process and feeding the
  // pipe.
  const auto start = std::chrono::steady_clock::now();
  bool ran = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) == 0;
  if (feed == TFeed::Pipe) {
    // Leaves the child as the only reader, so a write cannot wait for ever on a pipe that nobody
    // will drain.
    close(ends[0]);
    for (std::size_t at = 0; ran && at < input.Text.size();) {
      // A write may take only part of what is offered; the next one goes on from there.
      const ssize_t wrote = write(ends[1], input.Text.data() + at, input.Text.size() - at);
      if (wrote <= 0)
        ran = false;
      else
        at += static_cast<std::size_t>(wrote);
    }
    // Must come before wait4: the child sees end of input only once this end is closed, and until
    // then both would wait for each other.
    close(ends[1]);
  }
  rusage usage{};
  // wait4 reports the usage of this one child, where a total over all children would mix in
  // earlier runs. The expected status need not be 0, so inputs full of errors can be timed too.
  if (!ran || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expectedStatus)
    state.SkipWithError("the program did not run as expected");
  posix_spawn_file_actions_destroy(&actions);
  if (elapsed != nullptr)
    *elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Run(benchmark::State& state, const char* program, const TInput& input, TFeed feed,
         int expectedStatus) {
  for (auto _ : state)
    state.SetIterationTime(RunOnInput(state, program, input, feed, expectedStatus));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void RunPaired(benchmark::State& state, const TProgramRun& a, const TProgramRun& b) {
  std::vector<double> ratios;
  for (auto _ : state) {
    const double ta = RunOnInput(state, a.Program, *a.Input, a.Feed, a.ExpectedStatus, a.Args);
    const double tb = RunOnInput(state, b.Program, *b.Input, b.Feed, b.ExpectedStatus, b.Args);
    // Only a's time becomes the row's time; b's shows in the ratio alone.
    state.SetIterationTime(ta);
    if (tb > 0) ratios.push_back(ta / tb);
  }
  std::sort(ratios.begin(), ratios.end());
  // With 21 ratios this is index 10, the eleventh smallest; with an even count it is the upper of
  // the two middle ones.
  if (!ratios.empty()) state.counters["ratio"] = ratios[ratios.size() / 2];
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void RegisterTimedRows(const std::vector<TTimedRow>& rows) {
  for (const TTimedRow& row : rows) {
    auto* b = benchmark::RegisterBenchmark(row.Name.c_str(), row.Run)
                  ->Unit(benchmark::kMillisecond)
                  ->UseManualTime();
    if (row.Iterations > 0)
      b->Iterations(row.Iterations);
    else
      b->MinTime(2);
  }
}
