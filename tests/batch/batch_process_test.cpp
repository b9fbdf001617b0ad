// The real intersect3d-batch as another program drives it: through pipes, one
// line at a time, with unwritable output streams and odd arguments.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

const std::string kPoint = "Пересечение состоит из одной точки(1;0;0)";
const std::string kCrossing = "0 0 0 2 0 0 1 -1 0 1 1 0\n";

// The tool as a child process. Each of its standard streams is a pipe to us,
// or the file named for it.
class TBatchProcess {
 public:
  explicit TBatchProcess(std::vector<std::string> args = {}, const char* outFile = nullptr,
                         const char* errFile = nullptr) {
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (outFile)
      posix_spawn_file_actions_addopen(&actions, 1, outFile, O_WRONLY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (errFile)
      posix_spawn_file_actions_addopen(&actions, 2, errFile, O_WRONLY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
    args.insert(args.begin(), INTERSECT3D_BATCH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string locale = "LC_ALL=C";
    char* envp[] = {locale.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, INTERSECT3D_BATCH, &actions, nullptr, argv.data(), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }

  ~TBatchProcess() {
    CloseInput();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }

  void Send(const std::string& text) {
    ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The next line the tool writes on fd, without its newline; what arrives
  // within ten seconds, "<nothing>" when no whole line does.
  std::string OutLine() { return ReadLine(out_, outBuffer_); }
  std::string ErrLine() { return ReadLine(err_, errBuffer_); }

  // The exit status once the tool has ended, and what was left unread.
  int Wait() {
    int status = 0;
    EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
  }
  std::string RestOfOut() {
    Drain(out_, outBuffer_);
    return outBuffer_;
  }

 private:
  static std::string ReadLine(int fd, std::string& buffer) {
    for (int waited = 0; buffer.find('\n') == std::string::npos && waited < 100; ++waited) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      buffer.append(chunk, static_cast<size_t>(got));
    }
    const size_t end = buffer.find('\n');
    if (end == std::string::npos) return "<nothing>";
    std::string line = buffer.substr(0, end);
    buffer.erase(0, end + 1);
    return line;
  }
  static void Drain(int fd, std::string& buffer) {
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;)
      buffer.append(chunk, static_cast<size_t>(got));
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errBuffer_;
};

// Each answer, and each error's report, comes back while the tool waits for
// the next line: nothing is held back until the end of the input.
TEST(BatchProcess, AnswersEachLineBeforeTheNextIsSent) {
  TBatchProcess tool;
  tool.Send("\xEF\xBB\xBF" + kCrossing);
  EXPECT_EQ(tool.OutLine(), kPoint);
  tool.Send("0 0 0 1 0 0 0 1 1 0 2 1\n");
  EXPECT_EQ(tool.OutLine(), "Пересечение пусто");
  tool.Send("1 2\n");
  EXPECT_EQ(tool.OutLine(), "Ошибка: Нужно 12 чисел через пробел, а в строке их 2.");
  EXPECT_EQ(tool.ErrLine(), "строка 3: Нужно 12 чисел через пробел, а в строке их 2.");
  // A line and the start of the next: the first is answered while the tool
  // waits for the rest of the second.
  tool.Send(kCrossing + "0 0 0 2 0 0 ");
  EXPECT_EQ(tool.OutLine(), kPoint);
  tool.Send("1 0 0 3 0 0\n");
  EXPECT_EQ(tool.OutLine(), "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)");
  tool.CloseInput();
  EXPECT_EQ(tool.Wait(), 1);
  EXPECT_EQ(tool.RestOfOut(), "");
}

// The machine formats answer as they read too; tsv's header comes before
// any line is sent.
TEST(BatchProcess, MachineRowsComeBackBeforeTheNextLineIsSent) {
  TBatchProcess tsv({"--format=tsv"});
  EXPECT_EQ(tsv.OutLine().substr(0, 20), "status\tmessage\tkind\t");
  tsv.Send(kCrossing);
  EXPECT_EQ(tsv.OutLine(), "ok\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t\t\t");
  tsv.Send("1 2\n");
  EXPECT_EQ(tsv.OutLine(),
            "error\tНужно 12 чисел через пробел, а в строке их "
            "2.\t\t\t\t\t\t\t\t\t\t\t\tfield_count\t");
  EXPECT_EQ(tsv.ErrLine(), "строка 2: Нужно 12 чисел через пробел, а в строке их 2.");
  tsv.CloseInput();
  EXPECT_EQ(tsv.Wait(), 1);

  TBatchProcess json({"--format=json", "-j", "4"});
  json.Send(kCrossing);
  EXPECT_EQ(json.OutLine(),
            "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0]}");
  json.Send("0 0 0 1 0 0 0 1 1 0 2 1\n");
  EXPECT_EQ(json.OutLine(), "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\"}");
  json.CloseInput();
  EXPECT_EQ(json.Wait(), 0);
}

TEST(BatchProcess, AnUnwritableStreamGivesStatusThree) {
  {
    TBatchProcess tool({}, nullptr, "/dev/full");
    tool.Send(kCrossing + "1 2\n");
    tool.CloseInput();
    EXPECT_EQ(tool.Wait(), 3);
    // Standard output still got every answer.
    EXPECT_EQ(tool.RestOfOut(),
              kPoint + "\nОшибка: Нужно 12 чисел через пробел, а в строке их 2.\n");
  }
  {
    TBatchProcess tool({}, "/dev/full");
    tool.Send(kCrossing);
    tool.CloseInput();
    EXPECT_EQ(tool.Wait(), 3);
    // The system's reason, in the locale's language (here C's).
    EXPECT_EQ(tool.ErrLine(), "intersect3d-batch: стандартный вывод: No space left on device");
  }
}

TEST(BatchProcess, HelpOrVersionThatCannotBeWrittenIsSaidWithTheReason) {
  for (const char* option : {"--help", "--version"}) {
    TBatchProcess tool({option}, "/dev/full");
    EXPECT_EQ(tool.ErrLine(), "intersect3d-batch: стандартный вывод: No space left on device")
        << option;
    EXPECT_EQ(tool.Wait(), 3) << option;
  }
}

TEST(BatchProcess, AnArgumentsBytesAreShownAsEscapes) {
  TBatchProcess tool({"-\xff\x1b[31m\xd1\x8f"});
  EXPECT_EQ(tool.ErrLine(),
            "intersect3d-batch: неизвестный аргумент «-\\xFF\\x1B[31mя». Справка: "
            "intersect3d-batch --help");
  EXPECT_EQ(tool.Wait(), 2);
}

}  // namespace
