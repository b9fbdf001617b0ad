// intersect3d-batch's time per line on a 100,000-line input, beside a program
// that only reads and splits the same lines: the ratio is what deciding and
// printing cost on top of reading. Then the same with --exact, and hostile
// inputs with and without --exact: time and peak memory per line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch_bench_mix.h"
#include "bench_ratios.h"

extern char** environ;

namespace {

constexpr std::size_t kLines = 100000;

std::vector<std::string>& TemporaryFiles() {
  static std::vector<std::string> files;
  return files;
}

// A file in the system's temporary folder, written by write in a child
// process: a 100 MB line built here would stay in this process's memory and
// be counted in every later child's peak.
std::string WriteTemporary(const std::function<void(std::ostream&)>& write) {
  char name[] = "/tmp/intersect3d-batch-bench-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  close(fd);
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
    std::fprintf(stderr, "cannot write %s\n", name);
    std::exit(1);
  }
  return name;
}

// Written once per run.
const std::string& InputFile() {
  static const std::string path = WriteTemporary([](std::ostream& out) {
    for (const TTextPair& pair : MakeTextPairMix(20240611, kLines / 4))
      out << BatchLineOf(pair) << '\n';
  });
  return path;
}

// Runs program with the input file on standard input and its output thrown
// away; a failing run stops the benchmark rather than time an error path.
// Returns the child's peak resident memory in KiB. fork, not posix_spawn: a
// child that shares the parent's memory until exec would be charged the
// parent's own peak.
long RunOnInput(benchmark::State& state, const char* program, int expectedStatus,
                const std::string& input = InputFile(), bool exact = false) {
  char exactArgument[] = "--exact";
  char* argv[] = {const_cast<char*>(program), exact ? exactArgument : nullptr, nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || dup2(in, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
    execve(program, argv, environ);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expectedStatus)
    state.SkipWithError("the program did not run as expected");
  return usage.ru_maxrss;
}

void BM_BatchTool(benchmark::State& state) {
  for (auto _ : state) RunOnInput(state, INTERSECT3D_BATCH_TOOL, 0);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void BM_BatchToolExact(benchmark::State& state) {
  for (auto _ : state) RunOnInput(state, INTERSECT3D_BATCH_TOOL, 0, InputFile(), true);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

void BM_ReadAndSplitOnly(benchmark::State& state) {
  for (auto _ : state) RunOnInput(state, INTERSECT3D_SPLIT_BASELINE, 0);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}

BENCHMARK(BM_BatchTool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BatchToolExact)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadAndSplitOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// ---- Hostile inputs: what a line costs at and beyond the exact bound -------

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
    // 100 MB of digits in one field: refused by the digit bound.
    {"digits_100MB", 1, 0,
     [](std::size_t) { return "0 0 0 1 1 1 0 0 0 1 1 1." + std::string(100'000'000, '3'); }},
    // 100 MB of leading zeros: one significant digit, checked.
    {"zeros_100MB", 1, 0,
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
    const auto start = std::chrono::steady_clock::now();
    peak = std::max(peak, RunOnInput(state, INTERSECT3D_BATCH_TOOL, h->status, file, exact));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double lines = static_cast<double>(state.iterations()) * static_cast<double>(h->lines);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(h->lines));
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
  state.counters["ms_per_line"] = seconds * 1e3 / lines;
}

std::vector<std::pair<std::string, std::string>> RegisterHostile() {
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const THostile& h : kHostile) {
    const std::string plain = std::string("BM_Hostile/") + h.name;
    const std::string exact = plain + "/exact";
    benchmark::RegisterBenchmark(plain.c_str(), BM_Hostile, &h, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark(exact.c_str(), BM_Hostile, &h, true)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    ratios.emplace_back(exact, plain);
  }
  return ratios;
}

}  // namespace

int main(int argc, char** argv) {
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  std::printf("input: %zu lines in %s\n", kLines, InputFile().c_str());
  std::vector<std::pair<std::string, std::string>> ratios = {
      {"BM_BatchTool", "BM_ReadAndSplitOnly"}, {"BM_BatchToolExact", "BM_BatchTool"}};
  for (auto& r : RegisterHostile()) ratios.push_back(r);
  const int status = RunWithRatios(argc, argv, ratios);
  for (const std::string& file : TemporaryFiles()) std::remove(file.c_str());
  return status;
}
