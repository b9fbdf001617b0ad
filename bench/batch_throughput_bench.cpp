// intersect3d-batch with one worker: its processor time per line on a
// 100,000-line input, beside a program that only reads and splits the same
// lines: the ratio is what deciding and printing cost on top of reading.
// Then, run pair by pair, the tool beside the same tool built to write only
// in large writes, from a file and from a pipe fed as fast as it drains: what
// answering as it reads costs; and 100,000 lines that are all errors beside
// the valid ones: what an error line costs; overflow faults and texts that
// are not numbers beside answered lines of the same length; --exact beside the plain run on
// the bench's mix and on random numbers; 100,000 lines of 17-digit decimals
// beside as many of small integers, and a CGAL line filter beside the tool
// on both (when CGAL is installed); crossing lines of small integers scaled
// to 1e-1200 ... 1e-4950, or by 1e-10, 1e17, 1e300, 2^-20 as Python's Decimal
// prints them, beside small-integer lines and beside the same lines
// unscaled (and in json). Last, lines per second of
// elapsed time on 10^6 lines of the batch mix and of random numbers, with 1,
// 2, 4 ... workers and one per core, beside the read-and-split program and
// cat; beside as many independent one-worker processes, each on its part
// of the lines (the machine's own ceiling); and beside a fixed sum of pure
// arithmetic split over as many threads (the ceiling of computing alone).
// INTERSECT3D_OTHER_BATCH names another build of the tool (say, the one
// before a change) to time beside them, and beside the tool pair by pair. --exact beside the plain
// run: what the exact second opinion costs, with one worker and with one per core. json and tsv
// beside text, pair by pair: what the machine formats cost. Hostile inputs with and without
// --exact: processor time and peak memory per line, at and beyond the exact path's bound.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_mix.h"
#include "bench_ratios.h"
#include "random_lines.h"

extern char** environ;

namespace {

constexpr std::size_t kLines = 100000;

struct TInput {
  std::string Path;
  std::string Text;
};

// A new empty file in the system's temporary folder.
std::string TemporaryName() {
  char name[] = "/tmp/intersect3d-batch-bench-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  close(fd);
  return name;
}

// Written once per run.
TInput WriteInput(const std::string& text) {
  const std::string name = TemporaryName();
  std::ofstream out(name, std::ios::binary);
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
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

// kLines lines of twelve fields each from field().
TInput LinesOf(const std::function<std::string()>& field) {
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    for (int f = 0; f < 12; ++f) text += (f == 0 ? "" : " ") + field();
    text += '\n';
  }
  return WriteInput(text);
}

// splitmix64 from a fixed seed: the same lines in every run.
std::uint64_t Draw(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Integers -9..9: about 30 bytes a line.
const TInput& SmallIntegerInput() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    return LinesOf([&] { return std::to_string(static_cast<int>(Draw(state) % 19) - 9); });
  }();
  return input;
}

// Doubles between -1000 and 1000 as other programs print them, "%.17g":
// about 250 bytes a line.
const TInput& Digits17Input() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    return LinesOf([&] {
      char buf[32];
      const double v = static_cast<double>(Draw(state) >> 11) * 0x1p-53 * 2000 - 1000;
      std::snprintf(buf, sizeof buf, "%.17g", v);
      return std::string(buf);
    });
  }();
  return input;
}

// Lines of small integers whose segments cross at a point of small
// integers, each of the twelve written by text(n, line): so every answer
// prints a point, at the magnitude the texts give it.
TInput CrossingLinesOf(const std::function<std::string(int, std::uint64_t)>& text) {
  std::uint64_t state = 29;
  const auto small = [&state] { return static_cast<int>(Draw(state) % 19) - 9; };
  std::string out;
  for (std::size_t i = 0; i < kLines; ++i) {
    const int p[3] = {small(), small(), small()};
    int d[2][3];
    for (auto& dir : d) {
      for (int& c : dir) c = small();
      if (dir[0] == 0 && dir[1] == 0 && dir[2] == 0) dir[0] = 1;
    }
    const std::uint64_t line = Draw(state);
    std::string fields;
    for (const auto& dir : d)
      for (const int sign : {-1, 1})
        for (int c = 0; c < 3; ++c)
          fields += (fields.empty() ? "" : " ") + text(p[c] + sign * dir[c], line);
    out += fields + '\n';
  }
  return WriteInput(out);
}

// The crossing lines as they are.
const TInput& CrossingIntegerInput() {
  static const TInput input =
      CrossingLinesOf([](int n, std::uint64_t) { return std::to_string(n); });
  return input;
}

// The same scaled to 1e-1200 ... 1e-4950, one power a line: the answers are
// that small, denormals among them.
const TInput& TinyScaledInput() {
  static const TInput input = CrossingLinesOf([](int n, std::uint64_t line) {
    return std::to_string(n) + "e-" + std::to_string(1200 + line % 3751);
  });
  return input;
}

// The same scaled by 1e-10, 1e17, 1e300, 1e-300 or 2^-20, one a line, as
// Python's Decimal prints them ("3E-10", "-7E+300", "0.00000286102294921875").
const TInput& DecimalScaledInput() {
  static const TInput input = CrossingLinesOf([](int n, std::uint64_t line) {
    static const char* const kPowers[] = {"E-10", "E+17", "E+300", "E-300"};
    if (line % 5 < 4 || n == 0) return std::to_string(n) + kPowers[line % 5 < 4 ? line % 5 : 0];
    // n x 2^-20 = n x 95367431640625 / 10^20, exactly.
    const std::string digits =
        std::to_string(static_cast<long long>(std::abs(n)) * 95367431640625LL);
    return std::string(n < 0 ? "-" : "") + "0." + std::string(20 - digits.size(), '0') + digits;
  });
  return input;
}

// kLines lines of twelve fields, field(f) giving the f-th.
TInput LinesOf(const std::function<std::string(int)>& field) {
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    for (int f = 0; f < 12; ++f) text += (f == 0 ? "" : " ") + field(f);
    text += '\n';
  }
  return WriteInput(text);
}

// Each coordinate small or near 1e2000...1e4932, mostly overflow faults;
// beside them, the same texts with their exponents brought to 1000...1231,
// of as many digits, which every line answers (in the checked pass).
TInput ExtremeLines(bool overflowing) {
  std::uint64_t state = 29;
  return LinesOf([&state, overflowing](int) {
    const std::uint64_t r = Draw(state);
    if (r % 2 == 0) return std::to_string(static_cast<int>(r / 2 % 19) - 9);
    const auto exponent = static_cast<int>(2000 + r / 64 % 2932);
    return std::string(r & 2 ? "-" : "") + std::to_string(1 + r / 8 % 9) + "e" +
           std::to_string(overflowing ? exponent : 1000 + exponent % 232);
  });
}
const TInput& OverflowInput() {
  static const TInput input = ExtremeLines(true);
  return input;
}
const TInput& AnsweredExtremeInput() {
  static const TInput input = ExtremeLines(false);
  return input;
}

// SmallIntegerInput's lines with one field each made a text that is not a
// number, of the same length: its last digit an 'x'.
const TInput& NotANumberInput() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    std::uint64_t which = 31;
    int bad = 0;
    return LinesOf([&](int f) {
      if (f == 0) bad = static_cast<int>(Draw(which) % 12);
      std::string text = std::to_string(static_cast<int>(Draw(state) % 19) - 9);
      if (f == bad) text.back() = 'x';
      return text;
    });
  }();
  return input;
}

// The random numbers of the elapsed-time rows, kLines of them.
const TInput& RandomInput() {
  static const TInput input = [] {
    std::string text;
    for (const std::string& line : MakeRandomLines(20261223, kLines)) text += line + '\n';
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
                  int expectedStatus, std::vector<std::string> args = {"-j", "1"},
                  double* elapsed = nullptr) {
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
  std::vector<char*> argv = {const_cast<char*>(program)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  bool ran = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) == 0;
  if (feed == TFeed::Pipe) {
    close(ends[0]);
    for (std::size_t at = 0; ran && at < input.Text.size();) {
      const ssize_t wrote = write(ends[1], input.Text.data() + at, input.Text.size() - at);
      if (wrote <= 0)
        ran = false;
      else
        at += static_cast<std::size_t>(wrote);
    }
    close(ends[1]);
  }
  rusage usage{};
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

struct TProgramRun {
  const char* Program;
  const TInput* Input;
  TFeed Feed;
  int ExpectedStatus;
  std::vector<std::string> Args = {"-j", "1"};
};

// a and b run in turn, pair by pair, so that the shared machine's drift falls
// on both alike; "ratio" is the median over the pairs of a's time over b's.
void RunPaired(benchmark::State& state, const TProgramRun& a, const TProgramRun& b) {
  std::vector<double> ratios;
  for (auto _ : state) {
    const double ta = RunOnInput(state, a.Program, *a.Input, a.Feed, a.ExpectedStatus, a.Args);
    const double tb = RunOnInput(state, b.Program, *b.Input, b.Feed, b.ExpectedStatus, b.Args);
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
  for (auto _ : state)
    state.SetIterationTime(
        RunOnInput(state, INTERSECT3D_SPLIT_BASELINE, ValidInput(), TFeed::File, 0, {}));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines));
}
// The tool beside itself writing only in large writes and at the end: what
// answering as it reads costs.
void BM_AnsweringAsItReadsFromFile(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::File, 0, {}});
}
void BM_AnsweringAsItReadsFromPipe(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::Pipe, 0},
            {INTERSECT3D_BATCH_UNFLUSHED, &ValidInput(), TFeed::Pipe, 0, {}});
}
// Error lines beside valid ones, as many of each.
void BM_ErrorLinesBesideValidLines(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ErrorInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}
// Overflow faults beside lines of the same length that are answered, and
// beside small integers; and lines with a text that is not a number beside
// the same lines answered.
void BM_OverflowLinesBesideAnsweredOfSameLength(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &OverflowInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &AnsweredExtremeInput(), TFeed::File, 0});
}
void BM_OverflowLinesBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &OverflowInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}
void BM_NotANumberLinesBesideAnsweredOfSameLength(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &NotANumberInput(), TFeed::File, 1},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}
// The same in JSON Lines, whose error rows escape their messages.
void BM_NotANumberLinesBesideAnsweredOfSameLengthJson(benchmark::State& state) {
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &NotANumberInput(), TFeed::File, 1, {"-j", "1", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0, {"-j", "1", "--format=json"}});
}

// The exact second opinion beside the plain answers, on the same lines.
void BM_ExactBesidePlain(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}
// The same on random numbers: a third 17-digit reals, none exact in binary.
void BM_ExactBesidePlainOnRandom(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &RandomInput(), TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &RandomInput(), TFeed::File, 0});
}
// Full-precision decimals beside small integers: what long texts cost.
void BM_Digits17BesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &Digits17Input(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}

// Answers at extreme magnitudes beside small-integer lines and beside the
// same crossing lines unscaled: what printing far from 1 costs.
void BM_TinyScaledBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}
void BM_TinyScaledBesideCrossingIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &CrossingIntegerInput(), TFeed::File, 0});
}
void BM_DecimalScaledBesideSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &DecimalScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}
void BM_DecimalScaledBesideCrossingIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &DecimalScaledInput(), TFeed::File, 0},
            {INTERSECT3D_BATCH_TOOL, &CrossingIntegerInput(), TFeed::File, 0});
}
// The round-trip text of json at those magnitudes, beside json on the
// crossing lines unscaled.
void BM_TinyScaledJsonBesideCrossingIntegersJson(benchmark::State& state) {
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &TinyScaledInput(), TFeed::File, 0, {"-j", "1", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL,
       &CrossingIntegerInput(),
       TFeed::File,
       0,
       {"-j", "1", "--format=json"}});
}

#ifdef INTERSECT3D_CGAL_FILTER
// A CGAL line filter beside the tool, on the 17-digit lines and on small
// integers: "ratio" is how many times the tool's time the peer takes.
void BM_CgalFilterBesideToolOnDigits17(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_CGAL_FILTER, &Digits17Input(), TFeed::File, 0, {}},
            {INTERSECT3D_BATCH_TOOL, &Digits17Input(), TFeed::File, 0});
}
void BM_CgalFilterBesideToolOnSmallIntegers(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_CGAL_FILTER, &SmallIntegerInput(), TFeed::File, 0, {}},
            {INTERSECT3D_BATCH_TOOL, &SmallIntegerInput(), TFeed::File, 0});
}
#endif

// The machine formats beside the text one, on the same lines; each line's
// coordinates are written to read back to the same bits instead of 15
// digits. And the same with the exact second opinion's fields.
void BM_JsonBesideText(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--format=json"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}
void BM_TsvBesideText(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--format=tsv"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}
void BM_JsonExactBesideTextExact(benchmark::State& state) {
  RunPaired(state,
            {INTERSECT3D_BATCH_TOOL,
             &ValidInput(),
             TFeed::File,
             0,
             {"-j", "1", "--exact", "--format=json"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--exact"}});
}

// Exact decimals whose exact opinion needs exact zeros, kLines of a kind:
// 17-digit ends on a plane, integer pairs with one coordinate moved by
// 1e-15 ... 5e-20, 17-digit ends on a line along an axis, and small-integer
// pairs times a decimal of 1 to 17 digits.
enum class TExactKind { Coplanar, Moved, Collinear, Scaled };

__extension__ typedef __int128 TWhole;

TWhole PowerOf10(int k) {
  TWhole p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// n / 10^places, plain, trailing zeros of the fraction dropped.
std::string DecimalText(TWhole n, int places) {
  const bool negative = n < 0;
  std::string digits;
  for (TWhole m = negative ? -n : n; m != 0; m /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
  if (digits.empty()) return "0";
  const auto p = static_cast<std::size_t>(places);
  if (digits.size() <= p) digits.insert(0, p + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - p);
  std::string fraction = digits.substr(digits.size() - p);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

std::array<std::string, 12> ExactLine(TExactKind kind, std::uint64_t& state) {
  auto pick = [&](int lo, int hi) {
    return lo + static_cast<int>(Draw(state) % static_cast<std::uint64_t>(hi - lo + 1));
  };
  auto digits17 = [&] {
    static const int kPlaces[] = {14, 14, 15, 16, 18};
    const auto n = static_cast<TWhole>(10000000000000000ULL + Draw(state) % 90000000000000000ULL);
    return DecimalText(Draw(state) % 2 ? -n : n, kPlaces[Draw(state) % 5]);
  };
  // Crossing, collinear or parallel pairs from a point within p and
  // directions within d.
  auto constructed = [&](int p, int d) {
    TWhole base[3], u[3], v[3];
    for (int c = 0; c < 3; ++c) {
      base[c] = pick(-p, p);
      u[c] = pick(-d, d);
      v[c] = pick(-d, d);
    }
    const int shape = pick(0, 2);
    const int a = pick(-2, 2), b = pick(-2, 2), c = pick(-2, 2), e = pick(-2, 2);
    std::array<TWhole, 12> s{};
    for (std::size_t k = 0; k < 3; ++k) {
      s[k] = base[k] + a * u[k];
      s[3 + k] = base[k] + b * u[k];
      const TWhole shift = shape == 2 ? v[k] : 0;
      const TWhole* along = shape == 0 ? v : u;
      s[6 + k] = base[k] + shift + c * along[k];
      s[9 + k] = base[k] + shift + e * along[k];
    }
    return s;
  };
  std::array<std::string, 12> f;
  switch (kind) {
    case TExactKind::Coplanar: {
      const std::string c = digits17();
      const int axis = pick(0, 3);
      for (std::size_t e = 0; e < 4; ++e) {
        const std::string a = digits17(), b = digits17();
        const std::array<std::string, 3> p = axis == 3   ? std::array<std::string, 3>{a, a, b}
                                             : axis == 0 ? std::array<std::string, 3>{c, a, b}
                                             : axis == 1 ? std::array<std::string, 3>{a, c, b}
                                                         : std::array<std::string, 3>{a, b, c};
        for (std::size_t k = 0; k < 3; ++k) f[3 * e + k] = p[k];
      }
      break;
    }
    case TExactKind::Moved: {
      static const int kSteps[6][2] = {{1, 15}, {2, 16}, {5, 17}, {1, 18}, {3, 19}, {5, 20}};
      const std::array<TWhole, 12> s = constructed(9, 3);
      const int* step = kSteps[Draw(state) % 6];
      const std::size_t moved = Draw(state) % 12;
      for (std::size_t i = 0; i < 12; ++i)
        f[i] = i != moved
                   ? DecimalText(s[i], 0)
                   : DecimalText(s[i] * PowerOf10(step[1]) + (Draw(state) % 2 ? step[0] : -step[0]),
                                 step[1]);
      break;
    }
    case TExactKind::Collinear: {
      const int axis = pick(0, 2);
      const std::string a = digits17(), b = digits17();
      for (std::size_t e = 0; e < 4; ++e)
        for (std::size_t k = 0; k < 3; ++k)
          f[3 * e + k] = static_cast<int>(k) == axis       ? digits17()
                         : k == 0 || (k == 1 && axis == 0) ? a
                                                           : b;
      break;
    }
    case TExactKind::Scaled: {
      const int digits = pick(1, 17);
      const TWhole scale =
          PowerOf10(digits - 1) +
          static_cast<TWhole>(Draw(state) % static_cast<std::uint64_t>(9 * PowerOf10(digits - 1)));
      const int places = pick(0, digits);
      const std::array<TWhole, 12> s = constructed(20, 4);
      for (std::size_t i = 0; i < 12; ++i) f[i] = DecimalText(s[i] * scale, places);
      break;
    }
  }
  return f;
}

const TInput& ExactInput(TExactKind kind) {
  static std::map<TExactKind, TInput> inputs;
  auto at = inputs.find(kind);
  if (at != inputs.end()) return at->second;
  std::uint64_t state = 20270104 + static_cast<std::uint64_t>(kind);
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    const std::array<std::string, 12> f = ExactLine(kind, state);
    for (std::size_t k = 0; k < 12; ++k) text += (k == 0 ? "" : " ") + f[k];
    text += '\n';
  }
  return inputs.emplace(kind, WriteInput(text)).first->second;
}

const TInput& CoplanarInput() { return ExactInput(TExactKind::Coplanar); }
const TInput& MovedInput() { return ExactInput(TExactKind::Moved); }
const TInput& CollinearInput() { return ExactInput(TExactKind::Collinear); }
const TInput& ScaledExactInput() { return ExactInput(TExactKind::Scaled); }

// On each kind: --exact beside the plain run, and json --exact beside text
// --exact.
void BM_ExactBesidePlainOnExactDecimals(benchmark::State& state, TExactKind kind) {
  const TInput& input = ExactInput(kind);
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0});
}
void BM_JsonExactBesideTextExactOnExactDecimals(benchmark::State& state, TExactKind kind) {
  const TInput& input = ExactInput(kind);
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact"}});
}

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

// Registers the elapsed-time rows and returns the ratios to print.
std::vector<std::pair<std::string, std::string>> RegisterThroughput() {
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

#define INTERSECT3D_BATCH_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()
INTERSECT3D_BATCH_BENCH(BM_BatchTool)->MinTime(2);
INTERSECT3D_BATCH_BENCH(BM_ReadAndSplitOnly)->MinTime(2);
INTERSECT3D_BATCH_BENCH(BM_AnsweringAsItReadsFromFile)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_AnsweringAsItReadsFromPipe)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_ErrorLinesBesideValidLines)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_OverflowLinesBesideAnsweredOfSameLength)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_OverflowLinesBesideSmallIntegers)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_NotANumberLinesBesideAnsweredOfSameLength)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_NotANumberLinesBesideAnsweredOfSameLengthJson)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_ExactBesidePlain)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_ExactBesidePlainOnRandom)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_Digits17BesideSmallIntegers)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_TinyScaledBesideSmallIntegers)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_TinyScaledBesideCrossingIntegers)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_DecimalScaledBesideSmallIntegers)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_DecimalScaledBesideCrossingIntegers)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_TinyScaledJsonBesideCrossingIntegersJson)->Iterations(21);
#ifdef INTERSECT3D_CGAL_FILTER
INTERSECT3D_BATCH_BENCH(BM_CgalFilterBesideToolOnDigits17)->Iterations(21);
INTERSECT3D_BATCH_BENCH(BM_CgalFilterBesideToolOnSmallIntegers)->Iterations(21);
#endif
INTERSECT3D_BATCH_BENCH(BM_JsonBesideText)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_TsvBesideText)->Iterations(41);
INTERSECT3D_BATCH_BENCH(BM_JsonExactBesideTextExact)->Iterations(11);
#define INTERSECT3D_EXACT_KIND_BENCH(kind)                                              \
  BENCHMARK_CAPTURE(BM_ExactBesidePlainOnExactDecimals, kind, TExactKind::kind)         \
      ->Unit(benchmark::kMillisecond)                                                   \
      ->UseManualTime()                                                                 \
      ->Iterations(11);                                                                 \
  BENCHMARK_CAPTURE(BM_JsonExactBesideTextExactOnExactDecimals, kind, TExactKind::kind) \
      ->Unit(benchmark::kMillisecond)                                                   \
      ->UseManualTime()                                                                 \
      ->Iterations(11)
INTERSECT3D_EXACT_KIND_BENCH(Coplanar);
INTERSECT3D_EXACT_KIND_BENCH(Moved);
INTERSECT3D_EXACT_KIND_BENCH(Collinear);
INTERSECT3D_EXACT_KIND_BENCH(Scaled);

// ---- Hostile inputs: what a line costs at and beyond the exact bound -------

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

std::vector<std::pair<std::string, std::string>> RegisterHostile() {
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

// The other build beside this one, one worker each, pair by pair: on the
// bench's mix, the random numbers, the 17-digit lines, the crossing lines
// and those scaled far from 1 (also in json).
void RegisterOtherPaired() {
  const char* other = std::getenv("INTERSECT3D_OTHER_BATCH");
  if (other == nullptr) return;
  struct TOtherRow {
    std::string What;
    const TInput& (*Input)();
    std::vector<std::string> Args;
  };
  const std::vector<std::string> json = {"-j", "1", "--format=json"};
  // The exact second opinion's rows, in text and json.
  const std::vector<std::string> exact = {"-j", "1", "--exact"};
  const std::vector<std::string> jsonExact = {"-j", "1", "--exact", "--format=json"};
  for (const TOtherRow& row :
       std::vector<TOtherRow>{{"mix", ValidInput, {"-j", "1"}},
                              {"random", RandomInput, {"-j", "1"}},
                              {"digits17", Digits17Input, {"-j", "1"}},
                              {"crossing", CrossingIntegerInput, {"-j", "1"}},
                              {"tiny", TinyScaledInput, {"-j", "1"}},
                              {"scaled", DecimalScaledInput, {"-j", "1"}},
                              {"tiny-json", TinyScaledInput, json},
                              {"scaled-json", DecimalScaledInput, json},
                              {"mix-exact", ValidInput, exact},
                              {"random-exact", RandomInput, exact},
                              {"mix-json-exact", ValidInput, jsonExact},
                              {"coplanar-exact", CoplanarInput, exact},
                              {"moved-exact", MovedInput, exact},
                              {"collinear-exact", CollinearInput, exact},
                              {"scaled-exact", ScaledExactInput, exact},
                              {"coplanar-json-exact", CoplanarInput, jsonExact},
                              {"moved-json-exact", MovedInput, jsonExact}})
    benchmark::RegisterBenchmark(
        ("BM_OtherBesideTool/" + row.What).c_str(),
        [other, row](benchmark::State& state) {
          RunPaired(state, {other, &row.Input(), TFeed::File, 0, row.Args},
                    {INTERSECT3D_BATCH_TOOL, &row.Input(), TFeed::File, 0, row.Args});
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        // The build before prints the round-trip text far from 1 through the
        // C library, seconds a run: fewer pairs there.
        ->Iterations(row.Args == json ? 7 : 21);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--measure-child") return MeasureChild(argv + 2);
  // '.' as the separator whatever the caller's locale: the input is written so.
  setenv("LC_ALL", "C", 1);
  std::printf("input: %zu lines in %s and %s\n", kLines, ValidInput().Path.c_str(),
              ErrorInput().Path.c_str());
  std::printf(
      "times: each program's processor time, user and system; \"ratio\": the paired\n"
      "benchmarks' median of the first program's time over the second's\n");
  std::vector<std::pair<std::string, std::string>> ratios = {
      {"BM_BatchTool", "BM_ReadAndSplitOnly"}};
  for (const auto& r : RegisterThroughput()) ratios.push_back(r);
  for (const auto& r : RegisterHostile()) ratios.push_back(r);
  RegisterOtherPaired();
  const int status = RunWithRatios(argc, argv, ratios);
  for (const TInput* input :
       {&ValidInput(), &ErrorInput(), &SmallIntegerInput(), &Digits17Input(), &RandomInput(),
        &OverflowInput(), &AnsweredExtremeInput(), &NotANumberInput(), &ManyMixLines(),
        &ManyRandomLines(), &CrossingIntegerInput(), &TinyScaledInput(), &DecimalScaledInput()})
    std::remove(input->Path.c_str());
  for (const std::string& file : TemporaryFiles()) std::remove(file.c_str());
  for (const auto& [whole, parts] : Parts())
    for (const TInput& part : parts) std::remove(part.Path.c_str());
  return status;
}
