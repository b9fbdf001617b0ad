// One batch line to one answer, and the loop that numbers and reports them.
#include "batch/batch_line.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "batch/reference/batch_reference.h"
#include "batch/reference/batch_split_reference.h"
#include "command/number_line.h"
#include "separator_scope.h"

namespace {

const std::string kPoint = "Пересечение состоит из одной точки";

// The separator is process-wide; every test starts from '.' and puts back
// what it found.
class BatchTest : public ::testing::Test {
 protected:
  // Built before each test body and destroyed after it. A test that needs a comma opens its own
  // scope inside the body; that one ends first, so the two restore in the right order.
  TSeparatorScope point_{'.'};
};

// Count is the true number of fields, while Texts holds only the first twelve, so the loop needs
// both bounds: fourteen fields give Count 14 and twelve kept texts.
std::vector<std::string> Kept(const TBatchFields& fields) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < fields.Count && i < fields.Texts.size(); ++i)
    kept.emplace_back(fields.Texts[i]);
  return kept;
}

TEST_F(BatchTest, SplitsAtRunsOfBlanksOnly) {
  struct Row {
    std::string line;
    size_t count;
    std::vector<std::string> kept;
  };
  const std::vector<Row> rows = {
      {"", 0, {}},
      {" \t  ", 0, {}},
      {"\r", 0, {}},
      {"1 2", 2, {"1", "2"}},
      {"\t 1 \t\t2  ", 2, {"1", "2"}},
      {"1 2\r", 2, {"1", "2"}},  // CRLF input
      {"1 2 \r", 2, {"1", "2"}},
      // Only a line-ending '\r' is a blank; inside a text it stays part of it.
      {"1\r2", 1, {"1\r2"}},
      {"1 2\r\r", 2, {"1", "2\r"}},
      // Commas, semicolons and other bytes are not separators.
      {"1,5;2 \xff\v", 2, {"1,5;2", "\xff\v"}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14",
       14,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  for (const Row& row : rows) {
    const TBatchFields fields = SplitBatchFields(row.line);
    EXPECT_EQ(fields.Count, row.count) << '"' << row.line << '"';
    EXPECT_EQ(Kept(fields), row.kept) << '"' << row.line << '"';
  }
}

struct AnswerRow {
  std::string line;
  bool isError;
  std::string expected;
};

void ExpectAnswers(const std::vector<AnswerRow>& rows) {
  for (const AnswerRow& row : rows) {
    const TBatchAnswer answer = AnswerBatchLine(row.line);
    EXPECT_EQ(answer.IsError, row.isError) << row.line;
    EXPECT_EQ(answer.Line, row.expected) << row.line;
    // Message is the line without its prefix, the form the reports on standard error use; a result
    // leaves it empty.
    if (row.isError)
      EXPECT_EQ("Ошибка: " + answer.Message, answer.Line) << row.line;
    else
      EXPECT_EQ(answer.Message, "") << row.line;
  }
}

TEST_F(BatchTest, AnswersWithTheFindCommandsLine) {
  // The full stop tells the empty answers apart: disjoint segments on one line give "пусто.",
  // while skew, parallel and out-of-reach pairs give "пусто". In the last two rows the second
  // segment has zero length and counts as a point lying on the first.
  ExpectAnswers({
      {"0 0 0 2 0 0 1 -1 0 1 1 0", false, kPoint + "(1;0;0)"},
      {"0 0 0 1 0 0 1 0 0 1 1 0", false, kPoint + "(1;0;0)"},    // meeting at an end
      {"0 0 0 1 0 0 0 1 1 0 2 1", false, "Пересечение пусто"},   // skew
      {"0 0 0 1 0 0 0 1 0 1 1 0", false, "Пересечение пусто"},   // parallel
      {"0 0 0 2 0 0 3 -1 0 3 1 0", false, "Пересечение пусто"},  // beyond an end
      {"0 0 0 2 0 0 1 0 0 3 0 0", false,
       "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)"},
      {"0 0 0 1 0 0 2 0 0 3 0 0", false, "Пересечение пусто."},
      {"\t0.5 0 0  -1 0 0\t0 0 0 0 0 0\r", false, kPoint + "(0;0;0)"},
      {"1e0 +0 -0 -3E-1 0 0 0 0 0 0 0 0", false, kPoint + "(0;0;0)"},
  });
}

TEST_F(BatchTest, AnswersWithAnErrorLine) {
  // There are two ways to be too large. 1E5000 exceeds what an 80-bit number holds, about
  // 1.2E4932, so its field is named. 1E3000 is readable, but a product of two such numbers would
  // be 1E6000, so the calculation fails and no field is named.
  ExpectAnswers({
      {"", true, "Ошибка: Строка пуста: нужно 12 чисел через пробел."},
      {"  \r", true, "Ошибка: Строка пуста: нужно 12 чисел через пробел."},
      {"0 0 0 1 0 0 1 0 0", true, "Ошибка: Нужно 12 чисел через пробел, а в строке их 9."},
      {"0 0 0 1 0 0 1 0 0 1 1 0 7", true, "Ошибка: Нужно 12 чисел через пробел, а в строке их 13."},
      {"0 0 0 1 0 0 a 0 0 1 1 0", true,
       "Ошибка: Координата x начала второго отрезка: «a» не является числом."},
      // The first bad field is the one named, as in the window.
      {"0 0 0 1 0 z 0 0 0 1 1 q", true,
       "Ошибка: Координата z конца первого отрезка: «z» не является числом."},
      {"0 0 0 1E5000 0 0 0 0 0 0 0 1", true,
       "Ошибка: Координата x конца первого отрезка: число «1E5000» слишком велико по модулю."},
      {"0 0 0 1E3000 0 0 0 0 0 0 0 1E3000", true,
       "Ошибка: Переполнение: числа слишком велики, чтобы с ними вычислять."},
  });
}

// Whatever bytes a field holds, the message quotes it whole and printable.
TEST_F(BatchTest, QuotedFieldsAreShownWholeAndPrintable) {
  const std::string prefix = "Ошибка: Координата x начала второго отрезка: ";
  // Strings with a NUL are given a length, 12 + 3 + 10 = 25 bytes for the first, because a plain
  // literal would end at the NUL. Bytes that form no character appear as \x codes, while the valid
  // pair D0 B0 stays a letter. Of 5001 characters the first and last twenty are shown, with the
  // total after them. A 1 with 5000 zeros is a well-formed number, so it is called too large, not
  // malformed.
  ExpectAnswers({
      {"0 0 0 1 0 0 \x01\xff\xd0\xb0 0 0 1 1 0", true,
       prefix + "«\\x01\\xFFа» не является числом."},
      {std::string("0 0 0 1 0 0 1\0x 0 0 1 1 0", 25), true,
       prefix + "«1\\x00x» не является числом."},
      // UTF-16 text: every other byte a NUL.
      {std::string("0 0 0 1 0 0 \xff\xfe"
                   "1\0 0 0 1 1 0",
                   26),
       true, prefix + "«\\xFF\\xFE1\\x00» не является числом."},
      {"0 0 0 1 0 0 1@-> 0 0 1 1 0", true, prefix + "«1@->» не является числом."},
      {"0 0 0 1 0 0 " + std::string(5000, '9') + "x 0 0 1 1 0", true,
       prefix + "«99999999999999999999…9999999999999999999x» (символов: 5001) не является числом."},
      {"0 0 0 1 0 0 1" + std::string(5000, '0') + " 0 0 1 1 0", true,
       "Ошибка: Координата x начала второго отрезка: число "
       "«10000000000000000000…00000000000000000000» (символов: 5001) слишком велико по модулю."},
  });
}

TEST_F(BatchTest, ReadsNumbersWithTheSetSeparator) {
  TSeparatorScope comma(',');
  // The text answer also writes its coordinates with the set separator, unlike the json and tsv
  // rows; the semicolons keep (0,5;0;0) unambiguous.
  ExpectAnswers({
      {"0 0 0 1 0 0 0,5 -1 0 0,5 1 0", false, kPoint + "(0,5;0;0)"},
      {"0 0 0 1 0 0 0.5 -1 0 0,5 1 0", true,
       "Ошибка: Координата x начала второго отрезка: «0.5» не является числом."},
  });
}

struct ExactRow {
  std::string line;
  std::string expected;  // the whole output line
  TExactVerdict verdict;
};

void ExpectExactAnswers(const std::vector<ExactRow>& rows) {
  for (const ExactRow& row : rows) {
    const TBatchAnswer answer = AnswerBatchLine(row.line, {.Exact = true});
    // Only the start of the line goes into a failure message, since one row holds a number of
    // 10001 digits.
    EXPECT_EQ(answer.Line, row.expected) << row.line.substr(0, 80);
    EXPECT_EQ(answer.Exact, row.verdict) << row.line.substr(0, 80);
  }
}

// The second opinion follows the answer on the same output line, after a tab. This form introduces
// a differing result; kSame takes its place when the two agree.
const std::string kExact = "\tТочный расчёт: ";
const std::string kSame = "\tТочный расчёт совпадает";

TEST_F(BatchTest, ExactSecondOpinion) {
  using V = TExactVerdict;
  // In the second row the segments share the end (1;1;1), but 1 - 1e4000 rounds to -1e4000, so
  // going the full way from 1e4000 lands on x = 0, not 1. The third row loses its 0.5 the same
  // way. A shift of 1e-20 near 0.3 is below the 80-bit step there, about 2.7e-20, so 80 bits see
  // touching ends where the exact values leave a gap.
  ExpectExactAnswers({
      {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2",
       "Пересечение пусто" + kExact + kPoint + "(2.6;2.15;9)", V::Differs},
      {"1e4000 0 0 1 1 1 0 0 0 1 1 1", kPoint + "(0;1;1)" + kExact + kPoint + "(1;1;1)",
       V::Differs},
      {"1e4900 0 0 -1e4900 1 1 0 0 0 1 1 1",
       kPoint + "(0;0.5;0.5)" + kExact + kPoint + "(0.5;0.5;0.5)", V::Differs},
      // 80-bit meets where the exact values do not.
      {"0 0 0 2e-1700 0 0 1e-1700 -2e-1700 1e-1700 1e-1700 2e-1700 1e-1700",
       kPoint + "(1E-1700;0;0)" + kExact + "Пересечение пусто", V::Differs},
      {"0 0 0 0.3 0.3 0.3 0.30000000000000000001 0.3 0.3 1 1 1",
       kPoint + "(0.3;0.3;0.3)" + kExact + "Пересечение пусто", V::Differs},
      {"0 0 0 2 0 0 1 -1 0 1 1 0", kPoint + "(1;0;0)" + kSame, V::Agrees},
      // The exact point is whole; the 80-bit one is not quite, and prints alike.
      {"-10 -54 18 -3 -12 -17 23 0 -27 -33 -48 13", kPoint + "(-5;-24;-7)" + kSame, V::Agrees},
      {"0 0 0 2 0 0 1 0 0 3 0 0",
       "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)" + kSame, V::Agrees},
      // Exactly S2 leaves the line of S1 and crosses it at (1;1;1), beyond S1:
      // the two empty lines count as one.
      {"0 0 0 0.1 0.1 0.1 0.50000000000000000001 0.5 0.5 1 1 1", "Пересечение пусто." + kSame,
       V::Agrees},
      // Ends that differ in the 20th digit print alike.
      {"0 0 0 1.0000000000000001 0 0 1 0 0 3 0 0",
       "Пересечение представляет отрезок с концами (1;0;0) и (1;0;0)" + kSame, V::Agrees},
      {"0 0 0 1 1 1 1e-100000 0 0 1 1 1",
       "Пересечение представляет отрезок с концами (0;0;0) и (1;1;1)\tТочный расчёт не "
       "выполнен: числа строки занимают десятичных разрядов: 100001, предел 10000.",
       V::NotChecked},
      {"0 0 0 1 1 1 0 0 0 1 1." + std::string(10000, '7') + " 1",
       kPoint + "(0;0;0)\tТочный расчёт не выполнен: значащих цифр в координате y конца "
                "второго отрезка: 10001, предел 10000.",
       V::NotChecked},
  });
  // Error lines stay as they are.
  const TBatchAnswer error = AnswerBatchLine("0 0 0 1E3000 0 0 0 0 0 0 0 1E3000", {.Exact = true});
  EXPECT_TRUE(error.IsError);
  EXPECT_EQ(error.Line, "Ошибка: Переполнение: числа слишком велики, чтобы с ними вычислять.");
  // The exact calculation was requested, yet the verdict reads NotAsked: a line without an answer
  // has nothing to compare.
  EXPECT_EQ(error.Exact, TExactVerdict::NotAsked);
}

TEST_F(BatchTest, ExactSecondOpinionWithTheSetSeparator) {
  TSeparatorScope comma(',');
  ExpectExactAnswers({
      {"6 -3,4 9 -0,8 7,7 9 -4,1 -1,45 18,2 9,3 5,75 -0,2",
       "Пересечение пусто" + kExact + kPoint + "(2,6;2,15;9)", TExactVerdict::Differs},
  });
}

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

BatchRun RunOn(const std::string& input, bool exact = false) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(in, out, err, {.Exact = exact});
  return {status, out.str(), err.str()};
}

TEST_F(BatchTest, OneAnswerPerLineInOrderAndNumberedErrors) {
  // The blank line is answered too, with an error, which keeps line n of the output matched to
  // line n of the input. The CRLF ending does not spoil the last number of the first line.
  const BatchRun run = RunOn(
      "0 0 0 2 0 0 1 -1 0 1 1 0\r\n"
      "\n"
      "0 0 0 1 0 0 0 1 1 0 2 1\n"
      "0 0 0 1 0 0 x 0 0 1 1 0\n"
      "0 0 0 2 0 0 1 0 0 3 0 0");  // last line without a newline
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kPoint +
                         "(1;0;0)\n"
                         "Ошибка: Строка пуста: нужно 12 чисел через пробел.\n"
                         "Пересечение пусто\n"
                         "Ошибка: Координата x начала второго отрезка: «x» не является числом.\n"
                         "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)\n");
  // Reports carry the bare message under its line number, counted from 1 over good and bad lines
  // alike.
  EXPECT_EQ(run.err,
            "строка 2: Строка пуста: нужно 12 чисел через пробел.\n"
            "строка 4: Координата x начала второго отрезка: «x» не является числом.\n");
}

TEST_F(BatchTest, StatusZeroWhenEveryLineGotAResult) {
  const BatchRun empty = RunOn("");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  // No intersection is a result, not an error, so skew and disjoint pairs keep the status at 0.
  const BatchRun two = RunOn("0 0 0 1 0 0 0 1 1 0 2 1\n0 0 0 1 0 0 2 0 0 3 0 0\n");
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(two.out, "Пересечение пусто\nПересечение пусто.\n");
  EXPECT_EQ(two.err, "");
}

// An error line does not disturb the lines after it: nothing is kept.
TEST_F(BatchTest, NothingCarriesOverBetweenLines) {
  const std::string crossing = "0 0 0 2 0 0 1 -1 0 1 1 0\n";
  // The same crossing stands before and after an overflow and a short line, and both copies must
  // give the same answer.
  const BatchRun run = RunOn(crossing + "0 0 0 1E3000 0 0 0 0 0 0 0 1E3000\n" + "1 1\n" + crossing);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kPoint +
                         "(1;0;0)\n"
                         "Ошибка: Переполнение: числа слишком велики, чтобы с ними вычислять.\n"
                         "Ошибка: Нужно 12 чисел через пробел, а в строке их 2.\n" +
                         kPoint + "(1;0;0)\n");
}

// Only the very first line may start with a byte-order mark.
TEST_F(BatchTest, AByteOrderMarkAtTheStartIsSkipped) {
  const BatchRun run = RunOn(
      "\xEF\xBB\xBF"
      "0 0 0 2 0 0 1 -1 0 1 1 0\n\xEF\xBB\xBF"
      "0 0 0 2 0 0 1 -1 0 1 1 0");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            kPoint +
                "(1;0;0)\n"
                "Ошибка: Координата x начала первого отрезка: «\\uFEFF0» не является числом.\n");
  // A mark alone is an empty input; a mark and an empty line, one empty line.
  const BatchRun markAlone = RunOn("\xEF\xBB\xBF");
  EXPECT_EQ(markAlone.status, 0);
  EXPECT_EQ(markAlone.out, "");
  EXPECT_EQ(markAlone.err, "");
  EXPECT_EQ(RunOn("\xEF\xBB\xBF\n").out, "Ошибка: Строка пуста: нужно 12 чисел через пробел.\n");
}

TEST_F(BatchTest, AFailedWriteIsReported) {
  std::istringstream in("0 0 0 2 0 0 1 -1 0 1 1 0\n");
  std::ostringstream out;
  std::ostringstream err;
  // The stream is broken before the run, so even a line with a good answer ends in status 3, and
  // the report goes to the other stream.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunBatch(in, out, err), 3);
  EXPECT_EQ(err.str(), "intersect3d-batch: стандартный вывод: не удалось записать результат.\n");

  // Standard error's failure too; standard output gets every answer.
  std::istringstream lines("1\n0 0 0 2 0 0 1 -1 0 1 1 0\n");
  std::ostringstream answers;
  std::ostringstream reports;
  reports.setstate(std::ios::badbit);
  // The bad line alone would give status 1; the failed write takes precedence with 3. The loop
  // still goes on and answers the second line.
  EXPECT_EQ(RunBatch(lines, answers, reports), 3);
  EXPECT_EQ(answers.str(),
            "Ошибка: Нужно 12 чисел через пробел, а в строке их 1.\n" + kPoint + "(1;0;0)\n");
}

TEST_F(BatchTest, ExactRunCountsDisagreementsAndKeepsTheStatus) {
  const std::string agree = "0 0 0 2 0 0 1 -1 0 1 1 0\n";
  const std::string differ = "1e4000 0 0 1 1 1 0 0 0 1 1 1\n";
  const std::string unchecked = "0 0 0 1 1 1 1e-100000 0 0 1 1 1\n";
  const BatchRun ok = RunOn(agree + differ + differ + unchecked, true);
  EXPECT_EQ(ok.status, 0);
  // The 4 counts the lines with a result, the unchecked one included. Disagreements alone leave
  // the status at 0.
  EXPECT_EQ(ok.err,
            "Точный расчёт не совпал с ответом в строках: 2 из 4; не выполнен в строках: 1.\n");
  const BatchRun withError = RunOn(agree + "1 2\n" + differ, true);
  EXPECT_EQ(withError.status, 1);
  EXPECT_EQ(withError.out, kPoint + "(1;0;0)" + kSame + "\n" +
                               "Ошибка: Нужно 12 чисел через пробел, а в строке их 2.\n" + kPoint +
                               "(0;1;1)" + kExact + kPoint + "(1;1;1)\n");
  // Three lines went in but the total is 2, because the error line got no exact calculation. The
  // summary follows the numbered reports.
  EXPECT_EQ(withError.err,
            "строка 2: Нужно 12 чисел через пробел, а в строке их 2.\n"
            "Точный расчёт не совпал с ответом в строках: 1 из 2; не выполнен в строках: 0.\n");
}

}  // namespace

namespace {

// Plays the part of the window's twelve input fields, so CoordinatesLine can be called without a
// window. It owns its texts.
class TWindowFields : public TCoordinateTexts {
 public:
  explicit TWindowFields(std::array<std::string, 12> texts) : texts_(std::move(texts)) {}
  // at() checks the range: an index of 12 throws, and so does a negative one, which the cast turns
  // into a huge value.
  std::string Text(int index) const override { return texts_.at(static_cast<size_t>(index)); }

 private:
  std::array<std::string, 12> texts_;
};

// The window's «Копировать как строку» gives a line the batch tool reads as
// the same twelve numbers: it answers what «Найти» answers.
TEST_F(BatchTest, ReadsTheWindowsCopiedLineAsTheFieldsTheyCameFrom) {
  const TSeparatorScope comma(',');
  // Blanks and a tab surround some of the texts. They must not shift the fields or change their
  // count; the comparison below expects bare numbers.
  const std::array<std::string, 12> texts = {" 0,5", "0\t", "0", "2,5", "0",   "0",
                                             "1,5",  "-1",  "0", "1,5", " 1 ", "0"};
  const std::string line = CoordinatesLine(TWindowFields(texts));
  const TBatchFields fields = SplitBatchFields(line);
  EXPECT_EQ(Kept(fields), (std::vector<std::string>{"0,5", "0", "0", "2,5", "0", "0", "1,5", "-1",
                                                    "0", "1,5", "1", "0"}));
  // The first segment runs along x from 0,5 to 2,5 and the second crosses it at x = 1,5, so the
  // answer also depends on the order of the fields.
  const TBatchAnswer answer = AnswerBatchLine(line);
  EXPECT_FALSE(answer.IsError);
  EXPECT_EQ(answer.Line, kPoint + "(1,5;0;0)");
}

}  // namespace
