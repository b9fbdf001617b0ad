// The batch tool's options for scripts (-e, -q, --comments, --decimal) in
// every format, and its help's width: the real binary, its input and output
// in memory files, so that nothing is written outside the build tree.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What one run left behind: both streams whole and the exit code, already taken out of the wait
// status. The initial -1 lies outside the 0 to 255 an exit code can take, so a result never filled
// in matches no expected status.
struct TRun {
  std::string Out;
  std::string Err;
  int Status = -1;
};

// Gives back an open descriptor that the caller must close; the file has no path and goes away
// with its last descriptor. An empty text makes an empty file, which is how the two output files
// begin.
int MemoryFile(const std::string& text) {
  const int fd = memfd_create("batch", 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // The write left the offset at the end. A duplicated descriptor shares its offset with the
  // original, so without this the tool would start at the end of its input and see none of it.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Reads the whole file and closes fd, so a descriptor can be passed here only once and must not be
// closed again by the caller.
std::string Contents(int fd) {
  std::string text;
  // The tool's writes moved the offset shared with this descriptor to the end of what it wrote;
  // reading from there would give nothing.
  lseek(fd, 0, SEEK_SET);
  char chunk[4096];
  // Ends at 0, the end of the file, and also at -1, so a failed read gives the text gathered so
  // far.
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<size_t>(got));
  close(fd);
  return text;
}

// The tool with args on input, in locale (LOCPATH the build's own locales).
TRun RunTool(std::vector<std::string> args, const std::string& input,
             const std::string& locale = "C") {
  const int in = MemoryFile(input), out = MemoryFile(""), err = MemoryFile("");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  // The tool's own path goes first, as argv[0]. The vector was passed by value, so the caller's
  // list stays as it was and can be used again in a failure message.
  args.insert(args.begin(), INTERSECT3D_BATCH);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string lcAll = "LC_ALL=" + locale;
  std::string locPath = "LOCPATH=" INTERSECT3D_LOCPATH;
  // This is the tool's whole environment: nothing is passed on from the test's own, so the locale
  // set on the machine that runs the tests cannot change the separator or the messages.
  char* envp[] = {lcAll.data(), locPath.data(), nullptr};
  pid_t pid = -1;
  TRun run;
  // posix_spawn returns the error number itself, so 0 means it started. A failure here does not
  // stop the function; the checks on waitpid and the status below then fail too.
  EXPECT_EQ(posix_spawn(&pid, INTERSECT3D_BATCH, &actions, nullptr, argv.data(), envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting before reading cannot block the tool, as a full pipe would: a memory file takes all
  // the output with no reader. The wait also has to come first, or Contents could read an output
  // still being written.
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  // A tool ended by a signal has no exit code, so such a run fails here, whatever status the test
  // expects.
  EXPECT_TRUE(WIFEXITED(status));
  run.Status = WEXITSTATUS(status);
  close(in);
  run.Out = Contents(out);
  run.Err = Contents(err);
  return run;
}

// The segment from (0,0,0) to (2,0,0) and the one from (1,-1,0) to (1,1,0), which meet at (1,0,0).
// There is no newline at the end, so the same text serves as an argument of -e; tests that feed it
// as input add their own.
const std::string kCrossing = "0 0 0 2 0 0 1 -1 0 1 1 0";
const std::string kPointText = "Пересечение состоит из одной точки(1;0;0)\n";
const std::string kPointJson =
    "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0]}\n";
// Fifteen columns, so every row needs fourteen tabs, with empty columns kept. A new column means
// changing kPointTsv, TsvError and the halfTsv rows as well.
const std::string kTsvHeader =
    "status\tmessage\tkind\tcase\tp_x\tp_y\tp_z\tq_x\tq_y\tq_z\tmeeting_x\tmeeting_y\tmeeting_"
    "z\tcode\t"
    "field\n";
const std::string kPointTsv = "ok\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t\t\t\n";
const std::string kTwo = "Нужно 12 чисел через пробел, а в строке их 2.";
const std::string kEmpty = "Строка пуста: нужно 12 чисел через пробел.";

// The row on standard output that takes the failed line's place among the answers. The report on
// standard error carries the same message after the line's number instead of this prefix.
std::string TextError(const std::string& message) { return "Ошибка: " + message + "\n"; }
// The rows of an error: its message, code and field (1 to 12, or 0: none).
std::string JsonError(const std::string& message, const std::string& code, int field = 0) {
  // The message goes in without escaping, so it must hold no double quote, backslash or control
  // character. Field 0 leaves the key out altogether, while the tsv row keeps its column and
  // leaves it empty.
  return "{\"status\":\"error\",\"message\":\"" + message + "\",\"code\":\"" + code + "\"" +
         (field != 0 ? ",\"field\":" + std::to_string(field) : "") + "}\n";
}
// Twelve tabs lead from the message over eleven empty columns, kind, case and nine coordinates, to
// the code. With the one before the message and the one before the field they make the header's
// fourteen.
std::string TsvError(const std::string& message, const std::string& code, int field = 0) {
  return "error\t" + message + std::string(12, '\t') + code + "\t" +
         (field != 0 ? std::to_string(field) : "") + "\n";
}

// One case in the notComment formats: the rows each gives, the same reports and status.
struct TFormatsRow {
  // Placed after the format and the number of jobs, so a case may hold "--" and file names.
  std::vector<std::string> Args;
  std::string Input;
  std::string Text, Json, Tsv;  // standard output; the tsv header is added
  // One text for all the formats: the choice of format changes standard output only, never the
  // reports or the status.
  std::string Err;
  int Status;
};

// Runs one case six times, three formats at one job and at three, and expects the same bytes for
// both job counts, so the order of rows and reports may not depend on the workers.
void ExpectInEachFormat(const TFormatsRow& row, const std::string& locale = "C") {
  // The tsv header is expected even where the case gives no rows at all, as when all its lines are
  // comments.
  const std::pair<const char*, std::string> formats[] = {
      {"text", row.Text}, {"json", row.Json}, {"tsv", kTsvHeader + row.Tsv}};
  for (const auto& [format, out] : formats) {
    for (const char* jobs : {"-j1", "-j3"}) {
      // Before the case's own, which may end the options.
      std::vector<std::string> args = {std::string("--format=") + format, jobs};
      args.insert(args.end(), row.Args.begin(), row.Args.end());
      const TRun run = RunTool(args, row.Input, locale);
      // The brackets keep an empty argument, or one with spaces in it, readable in the failure
      // message.
      std::string shown;
      for (const std::string& a : args) shown += " [" + a + "]";
      EXPECT_EQ(run.Out, out) << shown;
      EXPECT_EQ(run.Err, row.Err) << shown;
      EXPECT_EQ(run.Status, row.Status) << shown;
    }
  }
}

TEST(BatchOptions, LinesOfTheCommandLineAreAnsweredInsteadOfStandardInput) {
  const TFormatsRow rows[] = {
      // Standard input is not read.
      {{"-e", kCrossing, "--line=1 2", "-e", ""},
       kCrossing + "\n",
       kPointText + TextError(kTwo) + TextError(kEmpty),
       kPointJson + JsonError(kTwo, "field_count") + JsonError(kEmpty, "empty_line"),
       kPointTsv + TsvError(kTwo, "field_count") + TsvError(kEmpty, "empty_line"),
       "строка 2: " + kTwo + "\nстрока 3: " + kEmpty + "\n",
       1},
      {{"-e" + kCrossing}, "", kPointText, kPointJson, kPointTsv, "", 0},
      // A line with newlines is several lines, as an -e of sed is.
      {{"-e", kCrossing + "\n1 2"},
       "",
       kPointText + TextError(kTwo),
       kPointJson + JsonError(kTwo, "field_count"),
       kPointTsv + TsvError(kTwo, "field_count"),
       "строка 2: " + kTwo + "\n",
       1},
      // With files: the lines first, then the files; reports name the inputs.
      {{"-", "-e", "1 2"},
       kCrossing + "\n\n",
       TextError(kTwo) + kPointText + TextError(kEmpty),
       JsonError(kTwo, "field_count") + kPointJson + JsonError(kEmpty, "empty_line"),
       TsvError(kTwo, "field_count") + kPointTsv + TsvError(kEmpty, "empty_line"),
       "-e:1: " + kTwo + "\n-:2: " + kEmpty + "\n",
       1},
      // After "--", "-e" is a file's name.
      {{"-e", "1 2", "--", "-e"},
       "",
       TextError(kTwo),
       JsonError(kTwo, "field_count"),
       TsvError(kTwo, "field_count"),
       "-e:1: " + kTwo + "\nintersect3d-batch: -e: No such file or directory\n",
       3},
  };
  for (const TFormatsRow& row : rows) ExpectInEachFormat(row);
}

TEST(BatchOptions, CommentsAndBlankLinesArePassedOverButCounted) {
  // Six lines: a comment, an empty line, one of blanks with a carriage return, an indented comment
  // holding a valid crossing, the crossing to answer, and a bad line. The report must say 6, since
  // the four passed over still count.
  const std::string input =
      "# a comment\n\n \t \r\n  #" + kCrossing + "\n" + kCrossing + "\r\n" + "1 2 # x\n";
  // Four, because a # after other text starts no comment: "1", "2", "#" and "x" are all taken as
  // fields.
  const std::string notComment = "Нужно 12 чисел через пробел, а в строке их 4.";
  ExpectInEachFormat({{"--comments"},
                      input,
                      kPointText + TextError(notComment),
                      kPointJson + JsonError(notComment, "field_count"),
                      kPointTsv + TsvError(notComment, "field_count"),
                      "строка 6: " + notComment + "\n",
                      1});
  // Comments alone make no error.
  ExpectInEachFormat(
      {{"--comments"}, "#\n" + kCrossing + "\n\n", kPointText, kPointJson, kPointTsv, "", 0});
  ExpectInEachFormat({{"--comments", "-e", "# x", "-e", "  "}, "", "", "", "", "", 0});
  // Without the option each is an error line, as before.
  const TRun plain = RunTool({}, "# a\n\n" + kCrossing + "\n");
  // Here "# a" is split into two fields, "#" and "a", and the count is what gets reported, not the
  // text that is no number.
  EXPECT_EQ(plain.Out, TextError("Нужно 12 чисел через пробел, а в строке их 2.") +
                           TextError(kEmpty) + kPointText);
  EXPECT_EQ(plain.Status, 1);
  // The exact tally counts the answered lines alone.
  const TRun exact = RunTool({"--comments", "--exact"}, "#\n" + kCrossing + "\n\n");
  EXPECT_EQ(exact.Err,
            "Точный расчёт не совпал с ответом в строках: 0 из 1; не выполнен в строках: 0.\n");
  EXPECT_EQ(exact.Status, 0);
}

TEST(BatchOptions, QuietLeavesTheLinesErrorsToTheRows) {
  // One good line and two bad ones. With -q the expected reports are empty, but the error rows and
  // the status 1 stay, so a script can still tell that lines failed.
  const std::string input = kCrossing + "\n1 2\n\n";
  for (const char* quiet : {"-q", "--quiet"}) {
    ExpectInEachFormat(
        {{quiet},
         input,
         kPointText + TextError(kTwo) + TextError(kEmpty),
         kPointJson + JsonError(kTwo, "field_count") + JsonError(kEmpty, "empty_line"),
         kPointTsv + TsvError(kTwo, "field_count") + TsvError(kEmpty, "empty_line"),
         "",
         1});
  }
  ExpectInEachFormat({{"-q", "--comments", "-e", "", "-e", kCrossing},
                      "",
                      kPointText,
                      kPointJson,
                      kPointTsv,
                      "",
                      0});
  // No tally either; a failure of the run itself is still said.
  const TRun exact = RunTool({"-q", "--exact", "-", "missing.txt"}, kCrossing + "\n1\n");
  // The line "1" is an error too, yet only the missing file is reported, and its status 3 takes
  // precedence over the line's 1.
  EXPECT_EQ(exact.Err, "intersect3d-batch: missing.txt: No such file or directory\n");
  EXPECT_EQ(exact.Status, 3);
}

TEST(BatchOptions, DecimalChoosesTheSeparatorForReadingOnly) {
  // Both lines are the segment from (0,0,0) to (1,0,0) crossed at (0.5,0,0), differing only in the
  // separator. The fraction stands in fields 7 and 10; the error names the first of them, x of the
  // second segment's start, hence the 7 in the rows below.
  const std::string comma = "0 0 0 1 0 0 0,5 -1 0 0,5 1 0";
  const std::string point = "0 0 0 1 0 0 0.5 -1 0 0.5 1 0";
  const std::string commaError = "Координата x начала второго отрезка: «0,5» не является числом.";
  const std::string pointError = "Координата x начала второго отрезка: «0.5» не является числом.";
  const std::string halfJson =
      "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[0.5,0,0]}\n";
  const std::string halfTsv = "ok\t\tpoint\tcrossing\t0.5\t0\t0\t\t\t\t\t\t\t\t\n";
  // Under C, read with the comma: printed as C prints, with the point. A
  // separator chosen on the command line is not the locale's: no hint.
  ExpectInEachFormat({{"--decimal=,"},
                      comma + "\n" + point + "\n",
                      "Пересечение состоит из одной точки(0.5;0;0)\n" + TextError(pointError),
                      halfJson + JsonError(pointError, "not_a_number", 7),
                      halfTsv + TsvError(pointError, "not_a_number", 7),
                      "строка 2: " + pointError + "\n",
                      1});
  // The option is given twice and the later one wins over the comma. Under the C locale both
  // values read a point, so the rows agree; only "locale" adds the hint to the report, and the row
  // on standard output never carries it.
  for (const char* decimal : {"--decimal=.", "--decimal=locale"}) {
    ExpectInEachFormat({{"--decimal=,", decimal},
                        comma + "\n" + point + "\n",
                        TextError(commaError) + "Пересечение состоит из одной точки(0.5;0;0)\n",
                        JsonError(commaError, "not_a_number", 7) + halfJson,
                        TsvError(commaError, "not_a_number", 7) + halfTsv,
                        std::string("строка 1: ") + commaError +
                            (decimal == std::string("--decimal=locale")
                                 ? " В этой локали дробная часть отделяется точкой: «0.5»."
                                 : "") +
                            "\n",
                        1});
  }
  // --exact reads the texts with the same separator.
  const TRun exact = RunTool({"--decimal=,", "--exact", "-e", "0 0 0 1 0 0 0,1 -1 0 0,1 1 0"}, "");
  // In the text format the verdict of --exact follows the answer on the same row, after a tab.
  EXPECT_EQ(exact.Out, "Пересечение состоит из одной точки(0.1;0;0)\tТочный расчёт совпадает\n");
  EXPECT_EQ(exact.Status, 0);
}

// Looks only for the file that holds the locale's number format, under the same folder RunTool
// passes as LOCPATH.
bool CommaLocaleBuilt() {
  struct stat s {};
  return stat(INTERSECT3D_LOCPATH "/ru_RU.UTF-8/LC_NUMERIC", &s) == 0;
}

TEST(BatchOptions, TheReportNamesTheLocalesSeparatorAndTheRowKeepsItsBytes) {
  if (!CommaLocaleBuilt()) {
    // With this variable set, even to an empty value, a missing locale fails the test instead of
    // skipping it. Both FAIL and GTEST_SKIP return from the test at once.
    if (std::getenv("INTERSECT3D_NO_SKIPS") != nullptr) FAIL() << "no comma locale was built";
    GTEST_SKIP() << "the locales package's ru_RU source is not installed";
  }
  const std::string locale = "ru_RU.UTF-8";
  const std::string comma = "0 0 0 1 0 0 0,5 -1 0 0,5 1 0";
  // Mixes the separators: "1,5" in field 4 and "0.5" in field 7. Read with the locale's comma, the
  // first bad field is 7; with --decimal=. below it is 4, so the field reported shows which
  // separator was in force.
  const std::string point = "0 0 0 1,5 0 0 0.5 -1 0 0,5 1 0";
  const std::string error = "Координата x начала второго отрезка: «0.5» не является числом.";
  const std::string hint = " В этой локали дробная часть отделяется запятой: «0,5».";
  // Still a point under the comma locale: json and tsv keep one number format for programs, and
  // only the text row prints 0,5.
  const std::string halfJson =
      "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[0.5,0,0]}\n";
  const std::string halfTsv = "ok\t\tpoint\tcrossing\t0.5\t0\t0\t\t\t\t\t\t\t\t\n";
  const TFormatsRow row{{},
                        comma + "\n" + point + "\n",
                        "Пересечение состоит из одной точки(0,5;0;0)\n" + TextError(error),
                        halfJson + JsonError(error, "not_a_number", 7),
                        halfTsv + TsvError(error, "not_a_number", 7),
                        "строка 2: " + error + hint + "\n",
                        1};
  ExpectInEachFormat(row, locale);
  // Asking for the locale's separator by name must give what no option gives, the hint included,
  // so only the arguments differ from the row above.
  TFormatsRow explicitLocale = row;
  explicitLocale.Args = {"--decimal=locale"};
  ExpectInEachFormat(explicitLocale, locale);
  // Not for a text that is no number with either separator.
  const TRun neither = RunTool({"-e", "0 0 0 1 0 0 0.5.1 -1 0 0,5 1 0"}, "", locale);
  EXPECT_EQ(neither.Err,
            "строка 1: Координата x начала второго отрезка: «0.5.1» не является числом.\n");
  // The point chosen: read with it, printed with the locale's comma.
  ExpectInEachFormat(
      {{"--decimal=."},
       point + "\n" + comma + "\n",
       "Ошибка: Координата x конца первого отрезка: «1,5» не является числом.\n"
       "Ошибка: Координата x начала второго отрезка: «0,5» не является числом.\n",
       JsonError("Координата x конца первого отрезка: «1,5» не является числом.", "not_a_number",
                 4) +
           JsonError("Координата x начала второго отрезка: «0,5» не является числом.",
                     "not_a_number", 7),
       TsvError("Координата x конца первого отрезка: «1,5» не является числом.", "not_a_number",
                4) +
           TsvError("Координата x начала второго отрезка: «0,5» не является числом.",
                    "not_a_number", 7),
       "строка 1: Координата x конца первого отрезка: «1,5» не является числом.\n"
       "строка 2: Координата x начала второго отрезка: «0,5» не является числом.\n",
       1},
      locale);
  const TRun pointRead = RunTool({"--decimal=.", "-e", "0 0 0 1 0 0 0.5 -1 0 0.5 1 0"}, "", locale);
  EXPECT_EQ(pointRead.Out, "Пересечение состоит из одной точки(0,5;0;0)\n");
}

// Characters, not bytes: the help is Russian.
std::size_t Characters(const std::string& line) {
  std::size_t n = 0;
  // In UTF-8 every byte of a character after its first has the top bits 10, and those are not
  // counted: "ЗНАК" is eight bytes and gives 4. This counts code points, which equals columns only
  // while none is wide or combining.
  for (const char c : line)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

TEST(BatchOptions, EveryLineOfTheHelpFitsEightyColumns) {
  for (const char* help : {"--help", "-h"}) {
    const TRun run = RunTool({help}, "");
    ASSERT_EQ(run.Status, 0);
    std::size_t lines = 0;
    // The step is at the end of the body, one past the newline found. The loop ends when that is
    // the size of the text, so the last line needs its newline too.
    for (std::size_t at = 0; at < run.Out.size();) {
      const std::size_t end = run.Out.find('\n', at);
      // Has to be an ASSERT, which leaves the test: with npos, end + 1 would wrap round to 0 and
      // the loop would start again from the first line for ever.
      ASSERT_NE(end, std::string::npos) << "the help ends without a newline";
      const std::string line = run.Out.substr(at, end - at);
      EXPECT_LE(Characters(line), 80u) << line;
      at = end + 1;
      ++lines;
    }
    // Without a lower bound an empty help would pass, as the loop would have no line to check.
    EXPECT_GT(lines, 40u);
    for (const char* option : {"-e, --line=СТРОКА", "-q, --quiet", "--comments", "--decimal=ЗНАК"})
      EXPECT_NE(run.Out.find(option), std::string::npos) << option;
  }
}

}  // namespace
