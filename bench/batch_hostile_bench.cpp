// Hostile inputs with and without --exact: the batch tool's processor time
// and peak memory per line, at and beyond the exact path's bound, each run
// measured by a child started afresh (MeasureChild).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"

namespace {

std::vector<std::string>& TemporaryFiles() {
  static std::vector<std::string> files;
  return files;
}

// A file in the system's temporary folder, written by write in a child
// process: a 100 MB line built here would stay in this process's memory and
// be counted in every later child's peak.
std::string WriteTemporary(const std::function<void(std::ostream&)>& write) {
  const std::string name = TemporaryName();
  TemporaryFiles().push_back(name);
  const pid_t pid = fork();
  if (pid == 0) {
    std::ofstream out(name, std::ios::binary);
    write(out);
    _exit(out.flush() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::exit(1);
  }
  return name;
}

struct TMeasuredRun {
  double Seconds = 0;  // processor time, user and system
  long PeakKiB = 0;
};

}  // namespace

// The measuring child: runs the tool on its own standard input with the
// output thrown away and prints "status seconds peak-KiB". It is this program
// started afresh, so the tool it forks starts from a small process: a child
// forked or spawned from the benchmark itself would be charged the
// benchmark's own memory.
int MeasureChild(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
    execve(argv[0], argv, environ);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return 1;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  std::printf("%d %.6f %ld\n", WEXITSTATUS(status),
              seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss);
  return 0;
}

namespace {

TMeasuredRun RunMeasured(benchmark::State& state, const std::string& input, int expectedStatus,
                         bool exact) {
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) state.SkipWithError("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  char self[] = "/proc/self/exe";
  char measure[] = "--measure-child";
  char exactArgument[] = "--exact";
  char* argv[] = {self, measure, const_cast<char*>(INTERSECT3D_BATCH_TOOL),
                  exact ? exactArgument : nullptr, nullptr};
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  std::string report;
  char buffer[128];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  int status = 0;
  TMeasuredRun run;
  int toolStatus = -1;
  if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0 ||
      std::sscanf(report.c_str(), "%d %lf %ld", &toolStatus, &run.Seconds, &run.PeakKiB) != 3 ||
      toolStatus != expectedStatus)
    state.SkipWithError("the program did not run as expected");
  return run;
}

std::string Digits(std::size_t count, unsigned seed) {
  std::string s = "1.";
  std::uint64_t x = seed;
  for (std::size_t i = 1; i < count; ++i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    s += static_cast<char>('0' + (x >> 33) % 10);
  }
  return s;
}

unsigned Seed(std::size_t line, int field) {
  return static_cast<unsigned>(line * 12 + static_cast<std::size_t>(field));
}

struct THostile {
  const char* name;
  std::size_t lines;
  int status;  // of the plain run
  std::function<std::string(std::size_t)> line;
};

// Two segments in the plane z = c that cross, every coordinate given by field.
std::string PlanarCrossing(const std::function<std::string(int)>& field) {
  const std::string c = field(2);
  return "-" + field(0) + " " + field(1) + " " + c + " " + field(3) + " -" + field(4) + " " + c +
         " -" + field(6) + " -" + field(7) + " " + c + " " + field(9) + " " + field(10) + " " + c;
}

const THostile kHostile[] = {
    // The floor: one ordinary line, for the program's own time and memory.
    {"ordinary_line", 1, 0, [](std::size_t) { return std::string("0 0 0 2 0 0 1 -1 0 1 1 0"); }},
    // 100 MB of digits in one field, and of leading zeros: lines beyond the
    // line limit, passed over as they are read and answered by an error.
    {"digits_100MB", 1, 1,
     [](std::size_t) { return "0 0 0 1 1 1 0 0 0 1 1 1." + std::string(100'000'000, '3'); }},
    {"zeros_100MB", 1, 1,
     [](std::size_t) { return "0 0 0 1 1 1 0 0 0 1 1 " + std::string(100'000'000, '0') + "1"; }},
    // Twelve 20,000-digit texts: refused by the digit bound.
    {"digits_20000", 20, 0,
     [](std::size_t i) {
       return PlanarCrossing([i](int f) { return Digits(20000, Seed(i, f)); });
     }},
    // Twelve 10,000-digit texts that cross: the most the bound lets through.
    {"digits_10000_crossing", 20, 0,
     [](std::size_t i) {
       return PlanarCrossing([i](int f) { return Digits(10000, Seed(i, f)); });
     }},
    // Exponents near both ends of the 80-bit range in one line.
    {"exponents_80bit_limits", 1000, 0,
     [](std::size_t i) {
       return PlanarCrossing([i](int f) {
         return f % 3 == 0 ? "1.18e4931" : (f + static_cast<int>(i)) % 2 == 0 ? "3.7e-4950" : "2.5";
       });
     }},
    // An exponent far beyond the bound: the 80-bit value is zero.
    {"exponent_1e15", 1000, 0,
     [](std::size_t) { return std::string("0 0 0 1 1 1 1e-999999999999999 0 0 1 1 1"); }},
};

const std::string& HostileFile(const THostile& h) {
  static std::map<std::string, std::string> files;
  auto it = files.find(h.name);
  if (it == files.end())
    it = files
             .emplace(h.name, WriteTemporary([&h](std::ostream& out) {
                        for (std::size_t i = 0; i < h.lines; ++i) out << h.line(i) << '\n';
                      }))
             .first;
  return it->second;
}

void BM_Hostile(benchmark::State& state, const THostile* h, bool exact) {
  const std::string& file = HostileFile(*h);
  long peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    const TMeasuredRun run = RunMeasured(state, file, h->status, exact);
    state.SetIterationTime(run.Seconds);
    peak = std::max(peak, run.PeakKiB);
    seconds += run.Seconds;
  }
  const double lines = static_cast<double>(state.iterations()) * static_cast<double>(h->lines);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(h->lines));
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
  state.counters["ms_per_line"] = seconds * 1e3 / lines;
}

}  // namespace

TRatioRows RegisterHostileRows() {
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const THostile& h : kHostile) {
    const std::string plain = std::string("BM_Hostile/") + h.name;
    const std::string exact = plain + "/exact";
    benchmark::RegisterBenchmark(plain.c_str(), BM_Hostile, &h, false)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark(exact.c_str(), BM_Hostile, &h, true)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    ratios.emplace_back(exact, plain);
  }
  return ratios;
}

void RemoveHostileFiles() {
  for (const std::string& file : TemporaryFiles()) std::remove(file.c_str());
}
