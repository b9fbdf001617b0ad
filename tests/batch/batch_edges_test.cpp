// The real intersect3d-batch at its edges: stopped by a signal at any
// moment, given a line longer than it keeps, a file cut short under it, and
// less memory than it needs. Over 500 lines: each edge needs the real
// process and its own way of cutting it short, sharing one harness.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

const std::string kCrossing = "0 0 0 2 0 0 1 -1 0 1 1 0\n";
const std::string kPoint = "Пересечение состоит из одной точки(1;0;0)\n";

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "intersect3d_edges_" + std::to_string(getpid()) + "_" + name;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the tool's standard output goes, and how fast it is taken.
enum class TSink { File, FastPipe, SlowReader };

struct TRun {
  int Status = 0;  // as waitpid gives it
  std::string Out;
  std::string Err;
};

// The tool, or a shell command when args begins with "sh", reading the file
// at input; signal sent after killAfter when given. Output to a file goes to
// outPath.
class TChild {
 public:
  TChild(std::vector<std::string> args, const std::string& input, TSink sink,
         const std::string& outPath = "") {
    int out[2] = {-1, -1};
    int err[2];
    EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    if (sink != TSink::File) {
      EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (sink == TSink::File)
      posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    else
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const bool shell = !args.empty() && args[0] == "sh";
    if (!shell) args.insert(args.begin(), INTERSECT3D_BATCH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string locale = "LC_ALL=C";
    char* envp[] = {locale.data(), nullptr};
    const char* const program = shell ? "/bin/sh" : INTERSECT3D_BATCH;
    EXPECT_EQ(posix_spawn(&pid_, program, &actions, nullptr, argv.data(), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    err_ = err[0];
    if (sink != TSink::File) {
      close(out[1]);
      out_ = out[0];
    }
    slow_ = sink == TSink::SlowReader;
  }

  // The first bytes of standard output, at least one whole line.
  std::string FirstLine() {
    while (run_.Out.find('\n') == std::string::npos) {
      char chunk[4096];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) break;
      run_.Out.append(chunk, static_cast<std::size_t>(n));
    }
    return run_.Out.substr(0, run_.Out.find('\n') + 1);
  }

  void Signal(int signal) const { kill(pid_, signal); }

  // Reads both streams to their ends, sending signal once killAfter has
  // passed, and waits for the tool.
  TRun Finish(int signal = 0, std::chrono::microseconds killAfter = {}) {
    const auto killAt = std::chrono::steady_clock::now() + killAfter;
    bool sent = signal == 0;
    while (out_ >= 0 || err_ >= 0) {
      if (!sent && std::chrono::steady_clock::now() >= killAt) {
        kill(pid_, signal);
        sent = true;
      }
      pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          killAt - std::chrono::steady_clock::now());
      const int timeout = sent ? 10000 : static_cast<int>(std::max<long>(0, left.count()) + 1);
      if (poll(p, 2, timeout) == 0) {
        if (sent) break;  // nothing for ten seconds: the tool hangs
        continue;
      }
      Take(p[0], out_, run_.Out, slow_ ? 4096 : 1 << 16);
      Take(p[1], err_, run_.Err, 1 << 16);
      if (slow_) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(out_ < 0 && err_ < 0) << "the tool still writes ten seconds after the signal";
    if (out_ >= 0) kill(pid_, SIGKILL);
    EXPECT_EQ(waitpid(pid_, &run_.Status, 0), pid_);
    for (int* fd : {&out_, &err_})
      if (*fd >= 0) close(*fd);
    return run_;
  }

 private:
  static void Take(const pollfd& p, int& fd, std::string& into, std::size_t most) {
    if (fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    std::string chunk(most, '\0');
    const ssize_t n = read(fd, chunk.data(), most);
    if (n > 0) {
      into.append(chunk, 0, static_cast<std::size_t>(n));
    } else {
      close(fd);
      fd = -1;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool slow_ = false;
  TRun run_;
};

// Lines of small numbers, every 97th an error.
std::string KillInput() {
  std::mt19937 random(4);
  std::string input;
  for (int i = 0; i < 200000; ++i) {
    if (i % 97 == 0) {
      input += "1 2 x\n";
      continue;
    }
    for (int f = 0; f < 12; ++f) {
      input += std::to_string(static_cast<int>(random() % 19) - 9);
      input += f == 11 ? '\n' : ' ';
    }
  }
  return input;
}

// SIGINT, SIGTERM and SIGHUP at random moments, with the output in a file,
// in a pipe read at once and in one read slowly: what was written of each
// stream is the start of what the whole run writes, up to a line end, and
// the tool ends by the signal it was sent.
TEST(BatchEdges, ASignalEndsTheOutputAtALineEndAndTheToolByTheSignal) {
  const std::string input = TempPath("kill_input");
  WriteFile(input, KillInput());
  const TRun whole = TChild({"--exact"}, input, TSink::FastPipe).Finish();
  ASSERT_TRUE(WIFEXITED(whole.Status) && WEXITSTATUS(whole.Status) == 1);
  ASSERT_EQ(std::count(whole.Out.begin(), whole.Out.end(), '\n'), 200000);
  constexpr int kKills = 100;
  for (const TSink sink : {TSink::File, TSink::FastPipe, TSink::SlowReader}) {
    std::atomic<int> killed{0}, finished{0}, halfLines{0}, attempts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
      threads.emplace_back([&, t] {
        std::mt19937 random(static_cast<unsigned>(100 * static_cast<int>(sink) + t));
        const std::string outPath = TempPath("kill_out_" + std::to_string(t));
        while (killed < kKills && attempts++ < 4 * kKills) {
          const int signal = std::vector<int>{SIGINT, SIGTERM, SIGHUP}[random() % 3];
          const bool many = random() % 2 == 0;
          const auto after = std::chrono::microseconds(random() % (many ? 60000 : 150000));
          TChild child({"--exact", many ? "-j3" : "-j1"}, input, sink, outPath);
          TRun run = child.Finish(signal, after);
          if (sink == TSink::File) run.Out = ReadFile(outPath);
          if (WIFSIGNALED(run.Status)) {
            EXPECT_EQ(WTERMSIG(run.Status), signal);
            ++killed;
          } else {
            EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 1) << run.Status;
            ++finished;
          }
          if (!run.Out.empty() && run.Out.back() != '\n') ++halfLines;
          EXPECT_TRUE(whole.Out.starts_with(run.Out)) << run.Out.size() << " bytes written";
          EXPECT_TRUE(run.Err.empty() || run.Err.back() == '\n');
          EXPECT_TRUE(whole.Err.starts_with(run.Err)) << run.Err.size() << " bytes reported";
        }
        std::remove(outPath.c_str());
      });
    for (std::thread& t : threads) t.join();
    std::cout << "output to "
              << (sink == TSink::File       ? "a file"
                  : sink == TSink::FastPipe ? "a fast pipe"
                                            : "a slow reader")
              << ": " << killed << " ended by the signal, " << finished << " done before it, "
              << halfLines << " half lines\n";
    EXPECT_GE(killed, kKills);
    EXPECT_EQ(halfLines, 0);
  }
  std::remove(input.c_str());
}

// Started with SIGHUP ignored (as nohup starts it), the tool keeps it
// ignored: after SIGTERM, while it writes what it answered into a pipe not
// yet read, a SIGHUP does nothing, and the tool ends by SIGTERM at a line end.
// A SIGTERM ignored at the start is likewise never caught.
TEST(BatchEdges, ASignalIgnoredAtTheStartStaysIgnored) {
  const std::string input = TempPath("ignored_input");
  WriteFile(input, KillInput());
  const TRun whole = TChild({}, input, TSink::FastPipe).Finish();
  struct TCase {
    const char* Ignored;
    int First, Second, EndsBy;
  };
  for (const TCase c :
       {TCase{"HUP", SIGTERM, SIGHUP, SIGTERM}, TCase{"HUP", SIGINT, SIGHUP, SIGINT},
        TCase{"TERM", SIGHUP, SIGTERM, SIGHUP}, TCase{"HUP", SIGHUP, SIGINT, SIGINT}})
    for (const char* jobs : {"-j1", "-j3"}) {
      const std::string command =
          std::string("trap '' ") + c.Ignored + " && exec " + INTERSECT3D_BATCH + " " + jobs;
      TChild child({"sh", "-c", command}, input, TSink::FastPipe);
      // Running, with its handlers set; the pipe then fills while unread.
      ASSERT_FALSE(child.FirstLine().empty());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      child.Signal(c.First);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      child.Signal(c.Second);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const TRun run = child.Finish();
      const std::string what = std::string(c.Ignored) + " ignored, " + strsignal(c.First) +
                               " then " + strsignal(c.Second) + ", " + jobs;
      ASSERT_TRUE(WIFSIGNALED(run.Status)) << what << ": status " << run.Status;
      EXPECT_EQ(WTERMSIG(run.Status), c.EndsBy) << what;
      EXPECT_TRUE(run.Out.ends_with('\n')) << what << ": " << run.Out.size() << " bytes";
      EXPECT_TRUE(whole.Out.starts_with(run.Out)) << what;
    }
  std::remove(input.c_str());
}

// A line longer than the tool keeps is an error line of its own, and the
// lines after it are answered.
TEST(BatchEdges, ALineLongerThanTheLimitIsAnErrorLine) {
  const std::string input = TempPath("long_input");
  WriteFile(input, kCrossing + std::string(3000000, '7') + "\n" + kCrossing + "1 2 3");
  for (const char* jobs : {"-j1", "-j4"}) {
    const TRun run = TChild({jobs}, input, TSink::FastPipe).Finish();
    EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 1) << jobs;
    EXPECT_EQ(run.Out, kPoint +
                           "Ошибка: Строка слишком длинная: в ней 3000000 байт, а можно не больше "
                           "1048576.\n" +
                           kPoint + "Ошибка: Нужно 12 чисел через пробел, а в строке их 3.\n")
        << jobs;
    EXPECT_EQ(run.Err,
              "строка 2: Строка слишком длинная: в ней 3000000 байт, а можно не больше 1048576.\n"
              "строка 4: Нужно 12 чисел через пробел, а в строке их 3.\n")
        << jobs;
  }
  std::remove(input.c_str());
}

// A regular file cut below what was already read of it, while the tool waits
// to write: the same report and status at one worker and at several.
TEST(BatchEdges, AFileCutShortWhileReadIsSaidToHaveChanged) {
  std::string lines;
  for (int i = 0; i < 600000; ++i) lines += kCrossing;
  const std::string input = TempPath("changed_input");
  for (const char* jobs : {"-j1", "-j4"})
    for (const off_t length : {off_t{0}, off_t{1000}}) {
      WriteFile(input, lines);
      TChild child({jobs}, input, TSink::FastPipe);
      // The first block is read, and more than length with it; the rest waits
      // while nothing is taken from the pipe.
      ASSERT_EQ(child.FirstLine(), kPoint);
      ASSERT_EQ(truncate(input.c_str(), length), 0);
      const TRun run = child.Finish();
      const std::string what = std::string(jobs) + ", cut to " + std::to_string(length);
      EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 3) << what;
      EXPECT_EQ(run.Err,
                "intersect3d-batch: стандартный ввод: входной файл изменился во время чтения.\n")
          << what;
      EXPECT_TRUE(run.Out.ends_with('\n')) << what;
      EXPECT_LT(run.Out.size(), 600000 * kPoint.size()) << what;
    }
  std::remove(input.c_str());
}

// Under ever larger limits of address space, from one too small to start
// with to one that is enough: the tool never ends by a signal (an abort);
// short of enough it says so with status 3 after writing what it answered,
// whole lines that begin the whole run's output.
TEST(BatchEdges, OutOfMemoryEndsWithStatusThreeAfterTheAnswersMade) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "ASan reserves more address space than these limits allow";
#endif
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += kCrossing;
  std::string wide;
  for (int i = 0; i < 400000; ++i) wide += "1 ";
  const std::string input = TempPath("memory_input");
  WriteFile(input, lines + wide + "\n" + lines);
  for (const char* jobs : {"-j1", "-j3"}) {
    const TRun whole = TChild({jobs}, input, TSink::FastPipe).Finish();
    ASSERT_TRUE(WIFEXITED(whole.Status) && WEXITSTATUS(whole.Status) == 1);
    int short_ = 0;
    bool enough = false;
    for (int kib = 2048; kib <= 131072 && !enough; kib += 256) {
      const std::string command =
          "ulimit -v " + std::to_string(kib) + " && exec " + INTERSECT3D_BATCH + " " + jobs;
      const TRun run = TChild({"sh", "-c", command}, input, TSink::FastPipe).Finish();
      const std::string what = std::string(jobs) + " in " + std::to_string(kib) + " KiB";
      ASSERT_FALSE(WIFSIGNALED(run.Status))
          << what << ": signal " << WTERMSIG(run.Status) << ", " << run.Err;
      const int status = WEXITSTATUS(run.Status);
      if (status == 1) {
        EXPECT_EQ(run.Out, whole.Out) << what;
        enough = true;
      } else if (status == 3) {
        ++short_;
        const std::string message =
            "intersect3d-batch: не хватило памяти; ответы даны на строки до той, где её не "
            "хватило.\n";
        EXPECT_TRUE(run.Err == message || run.Err.ends_with("\n" + message))
            << what << ": " << run.Err;
        EXPECT_TRUE(run.Out.empty() || run.Out.ends_with('\n')) << what;
        EXPECT_TRUE(whole.Out.starts_with(run.Out)) << what;
      } else {
        // Too little to load the program at all: nothing of it ran.
        EXPECT_EQ(status, 127) << what << ": " << run.Err;
        EXPECT_EQ(short_, 0) << what;
        EXPECT_TRUE(run.Out.empty()) << what;
      }
    }
    EXPECT_TRUE(enough) << jobs;
    EXPECT_GT(short_, 0) << jobs;
    std::cout << jobs << ": " << short_ << " limits short of enough, each status 3\n";
  }
  std::remove(input.c_str());
}

// File names in diagnostics: one that holds a control character, or bytes
// that are not UTF-8, quoted as GNU cat and wc quote it (shell-escape style),
// so that the report stays one line and sends no escape to the terminal; any
// other name as it is, as before. For a file that cannot be opened, and in
// the reports of a run over several files.
TEST(BatchEdges, FileNamesWithControlCharactersAreQuotedAsGnuToolsQuoteThem) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"a\nb", "'a'$'\\n''b'"},
      {"\x1b[31mred", "''$'\\033''[31mred'"},
      {"tab\there", "'tab'$'\\t''here'"},
      {"a\r\x01\b\v\f\a", "'a'$'\\r\\001\\b\\v\\f\\a'"},
      {"\xff\xfe", "''$'\\377\\376'"},
      {"x\xe2\x80", "'x'$'\\342\\200'"},
      {"\xc2\x9b"
       "2J",
       "''$'\\302\\233''2J'"},
      {"щ\n", "'щ'$'\\n'"},
      {"a b\n", "'a b'$'\\n'"},
      {"\n'", "''$'\\n'\\'''"},
      {"'\n", "''\\'''$'\\n'"},
      {"ab'c\nd", "'ab'\\''c'$'\\n''d'"},
      {"a\\b\x7f", "'a\\b'$'\\177'"},
      {"plain name", "plain name"},
      {"it's", "it's"},
      // As GNU quotes it: an empty '' first, where an apostrophe comes
      // before an escape at the end.
      {"it's\n", "'''it'\\''s'$'\\n'"},
      {"файл.txt", "файл.txt"},
      {"\xe2\x80\xae"
       "txt",
       "\xe2\x80\xae"
       "txt"},
  };
  const std::string empty = TempPath("names_empty");
  WriteFile(empty, "");
  for (const auto& [name, quoted] : rows) {
    // Named as given, in a folder where no such file is.
    const std::string command =
        std::string("cd \"$0\" && exec ") + INTERSECT3D_BATCH + " -- \"$1\"";
    const TRun run =
        TChild({"sh", "-c", command, ::testing::TempDir(), name}, empty, TSink::FastPipe).Finish();
    EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 3) << quoted;
    EXPECT_EQ(run.Err, "intersect3d-batch: " + quoted + ": No such file or directory\n");
  }
  // A report's file name, over several files.
  const std::string stem = TempPath("a");
  const std::string named = stem + "\nb\x1b[2J";
  const std::string good = TempPath("names_good");
  WriteFile(named, "1 2\n");
  WriteFile(good, kCrossing);
  const TRun run = TChild({named, good}, empty, TSink::FastPipe).Finish();
  EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 1);
  EXPECT_EQ(run.Out, "Ошибка: Нужно 12 чисел через пробел, а в строке их 2.\n" + kPoint);
  EXPECT_EQ(run.Err, "'" + stem +
                         "'$'\\n''b'$'\\033''[2J':1: Нужно 12 чисел через пробел, а в "
                         "строке их 2.\n");
  for (const std::string& path : {empty, named, good}) std::remove(path.c_str());
}

// An input that is only a byte-order mark is an empty input: no row, status
// 0, read in order or by position, from a pipe, or as one of several files.
// A mark and an empty line is one empty line, as before.
TEST(BatchEdges, AnInputOfOnlyAByteOrderMarkIsEmpty) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string markOnly = TempPath("mark_only");
  const std::string crossing = TempPath("mark_crossing");
  WriteFile(markOnly, mark);
  WriteFile(crossing, kCrossing);
  const std::string pipe = std::string("printf '\\357\\273\\277' | exec ") + INTERSECT3D_BATCH;
  // A mark in two pieces, the second after a pause, and then the end.
  const std::string slow =
      std::string("(printf '\\357'; sleep 0.2; printf '\\273\\277') | exec ") + INTERSECT3D_BATCH;
  const std::string tally =
      "Точный расчёт не совпал с ответом в строках: 0 из 0; не выполнен в строках: 0.\n";
  struct TRow {
    std::vector<std::string> Args;
    std::string Out, Err;
  };
  const std::vector<TRow> rows = {
      {{"-j1"}, "", ""},
      {{"-j4"}, "", ""},
      {{"-j1", "--exact", "--distance"}, "", tally},
      {{"-j4", "--exact"}, "", tally},
      {{"sh", "-c", pipe}, "", ""},
      {{"sh", "-c", slow + " -j4"}, "", ""},
      {{"-j1", crossing, markOnly, crossing}, kPoint + kPoint, ""},
      {{"-j4", markOnly, markOnly}, "", ""},
  };
  for (const TRow& row : rows) {
    const TRun run = TChild(row.Args, markOnly, TSink::FastPipe).Finish();
    std::string what;
    for (const std::string& a : row.Args) what += a + " ";
    EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 0) << what << run.Status;
    EXPECT_EQ(run.Out, row.Out) << what;
    EXPECT_EQ(run.Err, row.Err) << what;
  }
  WriteFile(markOnly, mark + "\n");
  for (const char* jobs : {"-j1", "-j4"}) {
    const TRun run = TChild({jobs}, markOnly, TSink::FastPipe).Finish();
    EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 1) << jobs;
    EXPECT_EQ(run.Out, "Ошибка: Строка пуста: нужно 12 чисел через пробел.\n") << jobs;
  }
  for (const std::string& path : {markOnly, crossing}) std::remove(path.c_str());
}

// Lines whose exact answers and distances take GMP numbers of thousands of
// digits, among lines of small integers.
std::string HeavyExactInput() {
  std::mt19937 random(31);
  const auto longNumber = [&](int digits) {
    std::string text = random() % 2 == 0 ? "-0." : "0.";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  std::string input;
  for (int i = 0; i < 200; ++i) {
    if (i % 4 == 0) {
      for (int f = 0; f < 12; ++f) input += longNumber(2500) + (f == 11 ? "\n" : " ");
    } else if (i % 4 == 1) {
      input += "0 0 0 " + longNumber(1500) + " 0 0 0 -1 0 0 1 0\n";
    } else {
      for (int f = 0; f < 12; ++f)
        input += std::to_string(static_cast<int>(random() % 19) - 9) + (f == 11 ? "\n" : " ");
    }
  }
  return input;
}

// The exact path and the distance under ever larger limits of address space:
// memory that runs out inside GMP, at one worker or at eight, ends as it does
// elsewhere (status 3 after the whole lines answered, never an abort or a
// SIGSEGV), and enough of it gives the whole run's output.
TEST(BatchEdges, OutOfMemoryOnTheExactPathEndsWithStatusThree) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "ASan reserves more address space than these limits allow";
#endif
  const std::string input = TempPath("exact_memory_input");
  WriteFile(input, HeavyExactInput());
  const std::string message =
      "intersect3d-batch: не хватило памяти; ответы даны на строки до той, где её не хватило.\n";
  struct TSweep {
    const char* Jobs;
    int From, To, Step;  // KiB
  };
  for (const TSweep sweep : {TSweep{"-j1", 4096, 24576, 512}, TSweep{"-j8", 8192, 163840, 4096}}) {
    const TRun whole =
        TChild({sweep.Jobs, "--exact", "--distance"}, input, TSink::FastPipe).Finish();
    ASSERT_TRUE(WIFEXITED(whole.Status) && WEXITSTATUS(whole.Status) == 0) << whole.Err;
    int midway = 0, enough = 0;
    for (int kib = sweep.From; kib <= sweep.To; kib += sweep.Step) {
      const std::string command = "ulimit -v " + std::to_string(kib) + " && exec " +
                                  INTERSECT3D_BATCH + " " + sweep.Jobs + " --exact --distance";
      const TRun run = TChild({"sh", "-c", command}, input, TSink::FastPipe).Finish();
      const std::string what = std::string(sweep.Jobs) + " in " + std::to_string(kib) + " KiB";
      ASSERT_FALSE(WIFSIGNALED(run.Status))
          << what << ": signal " << WTERMSIG(run.Status) << ", " << run.Err;
      const int status = WEXITSTATUS(run.Status);
      if (status == 0) {
        EXPECT_EQ(run.Out, whole.Out) << what;
        EXPECT_EQ(run.Err, whole.Err) << what;
        ++enough;
      } else if (status == 3) {
        EXPECT_TRUE(run.Err.ends_with(message)) << what << ": " << run.Err;
        EXPECT_TRUE(run.Out.empty() || run.Out.ends_with('\n')) << what;
        EXPECT_TRUE(whole.Out.starts_with(run.Out)) << what;
        midway += run.Out.empty() ? 0 : 1;
      } else {
        // Too little to load the program at all: nothing of it ran.
        EXPECT_EQ(status, 127) << what << ": " << run.Err;
        EXPECT_TRUE(run.Out.empty()) << what;
      }
    }
    EXPECT_GT(enough, 0) << sweep.Jobs;
    // Memory ran out between answers, not only before the first.
    EXPECT_GT(midway, 0) << sweep.Jobs;
    std::cout << sweep.Jobs << ": " << midway << " limits ran out after some answers, " << enough
              << " were enough\n";
  }
  std::remove(input.c_str());
}

}  // namespace
