// The machine formats, row by row: each kind and case, the lines' meeting
// point outside a segment, signed zero, magnitudes far out, errors, a comma
// locale and the exact second opinion, as json and tsv write them.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "separator_scope.h"

namespace {

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// The streams are built anew for each call, so two calls share nothing but the process-wide number
// separator. A test that needs another separator must keep its TSeparatorScope alive until the
// call returns.
TRun RunOn(const std::string& input, const TBatchSettings& settings) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(in, out, err, settings);
  return {status, out.str(), err.str()};
}

// Thirteen columns with no tab at either end. The same text serves runs with and without the exact
// opinion, so whatever follows it brings its own leading tab.
constexpr std::string_view kHeader =
    "status\tmessage\tkind\tcase\tp_x\tp_y\tp_z\tq_x\tq_y\tq_z\tmeeting_x\tmeeting_y\tmeeting_z";
// The twenty-two columns the exact opinion adds: verdict, reason, kind and case, nine decimal
// coordinates, then the same nine as fractions. The leading tab lets the text be appended straight
// to kHeader.
constexpr std::string_view kExactHeader =
    "\texact\texact_reason\texact_kind\texact_case"
    "\texact_p_x\texact_p_y\texact_p_z\texact_q_x\texact_q_y\texact_q_z"
    "\texact_meeting_x\texact_meeting_y\texact_meeting_z"
    "\texact_p_x_rational\texact_p_y_rational\texact_p_z_rational"
    "\texact_q_x_rational\texact_q_y_rational\texact_q_z_rational"
    "\texact_meeting_x_rational\texact_meeting_y_rational\texact_meeting_z_rational";

struct TRow {
  std::string Line;
  std::string_view Format;
  bool Exact;
  std::string Expected;  // the row, without its newline
};

// Each row gets a run of its own, so a failure points at one line. The cost is that each tsv row
// comes with a header, which has to be rebuilt here.
void ExpectRows(const std::vector<TRow>& rows) {
  for (const TRow& row : rows) {
    const TRun run = RunOn(row.Line + "\n", {.Exact = row.Exact, .Format = row.Format});
    std::string header;
    // The order matters: base columns, the exact block if asked for, code and field, then
    // exact_code and exact_field, again only if asked for. That makes 13 + 2 = 15 columns, or 13 +
    // 22 + 2 + 2 = 39. A json run has no header at all.
    if (row.Format == "tsv")
      header = std::string(kHeader) + (row.Exact ? std::string(kExactHeader) : "") +
               "\tcode\tfield" + (row.Exact ? "\texact_code\texact_field" : "") + "\n";
    EXPECT_EQ(run.Out, header + row.Expected + "\n") << row.Format << ": " << row.Line;
  }
}

TEST(BatchFormats, RowsOfEveryKindCaseAndError) {
  TSeparatorScope point('.');
  ExpectRows({
      {"0 0 0 2 0 0 1 -1 0 1 1 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0]}"},
      {"0 0 0 2 0 0 1 0 0 3 0 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"segment\",\"case\":\"collinear\",\"p\":[1,0,0],\"q\":[2,0,0]"
       "}"},
      {"0 0 0 1 0 0 2 0 0 3 0 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"collinear\"}"},
      {"0 0 0 1 0 0 1 0 0 2 0 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"collinear\",\"p\":[1,0,0]}"},
      {"0 0 0 1 0 0 0 1 1 0 2 1", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\"}"},
      {"0 0 0 1 0 0 0 1 0 1 1 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"parallel\"}"},
      {"0 0 0 2 0 0 3 -1 0 3 1 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"crossing\",\"meeting\":[3,0,0]}"},
      {"0 0 0 3 3 0 1 0 0 0 2 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[0.66666666666666666663,"
       "0.66666666666666666663,0]}"},
      {"-0 0 0 1 0 0 -1 0 0 -0 0 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"collinear\",\"p\":[-0,0,0]}"},
      {"0 0 0 1e-4000 0 0 0 0 0 1e-4000 0 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"collinear\",\"p\":[1E-4000,0,0]}"},
      {"0 0 0 1 1 1 0.1 0.1 0.1 1e30 1e30 1e30", "json", false,
       "{\"status\":\"ok\",\"kind\":\"segment\",\"case\":\"collinear\",\"p\":[0.1,0.1,0.1],\"q\":["
       "1,1,1]}"},
      {"1 2", "json", false,
       "{\"status\":\"error\",\"message\":\"Нужно 12 чисел через пробел, а в строке их 2.\","
       "\"code\":\"field_count\"}"},
      {"0 0 0 1 0 0 a\"\\ 0 0 1 1 0", "json", false,
       "{\"status\":\"error\",\"message\":\"Координата x начала второго отрезка: «a\\\"\\\\\\\\» "
       "не является числом.\",\"code\":\"not_a_number\",\"field\":7}"},
      {"0 0 0 1E3000 0 0 0 0 0 0 0 1E3000", "json", false,
       "{\"status\":\"error\",\"message\":\"Переполнение: числа слишком велики, чтобы с ними "
       "вычислять.\",\"code\":\"overflow\"}"},
      {"0 0 0 2 0 0 1 -1 0 1 1 0", "tsv", false, "ok\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t\t\t"},
      {"0 0 0 2 0 0 1 0 0 3 0 0", "tsv", false,
       "ok\t\tsegment\tcollinear\t1\t0\t0\t2\t0\t0\t\t\t\t\t"},
      {"0 0 0 1 0 0 2 0 0 3 0 0", "tsv", false, "ok\t\tempty\tcollinear\t\t\t\t\t\t\t\t\t\t\t"},
      {"0 0 0 1 0 0 1 0 0 2 0 0", "tsv", false, "ok\t\tpoint\tcollinear\t1\t0\t0\t\t\t\t\t\t\t\t"},
      {"0 0 0 1 0 0 0 1 1 0 2 1", "tsv", false, "ok\t\tempty\tskew\t\t\t\t\t\t\t\t\t\t\t"},
      {"0 0 0 1 0 0 0 1 0 1 1 0", "tsv", false, "ok\t\tempty\tparallel\t\t\t\t\t\t\t\t\t\t\t"},
      {"0 0 0 2 0 0 3 -1 0 3 1 0", "tsv", false, "ok\t\tempty\tcrossing\t\t\t\t\t\t\t3\t0\t0\t\t"},
      {"0 0 0 3 3 0 1 0 0 0 2 0", "tsv", false,
       "ok\t\tpoint\tcrossing\t0.66666666666666666663\t0.66666666666666666663\t0\t\t\t\t\t\t\t\t"},
      {"-0 0 0 1 0 0 -1 0 0 -0 0 0", "tsv", false,
       "ok\t\tpoint\tcollinear\t-0\t0\t0\t\t\t\t\t\t\t\t"},
      {"0 0 0 1e-4000 0 0 0 0 0 1e-4000 0 0", "tsv", false,
       "ok\t\tpoint\tcollinear\t1E-4000\t0\t0\t\t\t\t\t\t\t\t"},
      {"0 0 0 1 1 1 0.1 0.1 0.1 1e30 1e30 1e30", "tsv", false,
       "ok\t\tsegment\tcollinear\t0.1\t0.1\t0.1\t1\t1\t1\t\t\t\t\t"},
      {"1 2", "tsv", false,
       "error\tНужно 12 чисел через пробел, а в строке их 2.\t\t\t\t\t\t\t\t\t\t\t\tfield_count\t"},
      {"0 0 0 1 0 0 a\"\\ 0 0 1 1 0", "tsv", false,
       "error\tКоордината x начала второго отрезка: «a\"\\\\» не является "
       "числом.\t\t\t\t\t\t\t\t\t\t\t\tnot_a_number\t7"},
      {"0 0 0 1E3000 0 0 0 0 0 0 0 1E3000", "tsv", false,
       "error\tПереполнение: числа слишком велики, чтобы с ними "
       "вычислять.\t\t\t\t\t\t\t\t\t\t\t\toverflow\t"},
      {"0 0 0 2 0 0 1 -1 0 1 1 0", "json", true,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0],\"exact\":{"
       "\"verdict\":\"agrees\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0],\"p_"
       "rational\":[\"1\",\"0\",\"0\"]}}"},
      {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", "json", true,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"exact\":{\"verdict\":\"differs\","
       "\"kind\":\"point\",\"case\":\"crossing\",\"p\":[2.6,2.15,9],\"p_rational\":[\"13/5\",\"43/"
       "20\",\"9\"]}}"},
      {"0 0 0 1 1 1 1e-100000 0 0 1 1 1", "json", true,
       "{\"status\":\"ok\",\"kind\":\"segment\",\"case\":\"collinear\",\"p\":[0,0,0],\"q\":[1,1,1],"
       "\"exact\":{\"verdict\":\"unchecked\",\"reason\":\"числа строки занимают десятичных "
       "разрядов: 100001, предел 10000.\",\"code\":\"exact_limit\"}}"},
      {"0 0 0 0.1 0.1 0.1 0.50000000000000000001 0.5 0.5 1 1 1", "json", true,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"collinear\",\"exact\":{\"verdict\":"
       "\"agrees\",\"kind\":\"empty\",\"case\":\"crossing\",\"meeting\":[1,1,1],\"meeting_"
       "rational\":[\"1\",\"1\",\"1\"]}}"},
      {"1 2", "json", true,
       "{\"status\":\"error\",\"message\":\"Нужно 12 чисел через пробел, а в строке их 2.\","
       "\"code\":\"field_count\"}"},
      {"0 0 0 2 0 0 1 -1 0 1 1 0", "tsv", true,
       "ok\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t\tagrees\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t"
       "\t1\t0\t0\t\t\t\t\t\t\t\t\t\t"},
      {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", "tsv", true,
       "ok\t\tempty\tskew\t\t\t\t\t\t\t\t\t\tdiffers\t\tpoint\tcrossing\t2.6\t2."
       "15\t9\t\t\t\t\t\t\t13/5\t43/20\t9\t\t\t\t\t\t\t\t\t\t"},
      {"0 0 0 1 1 1 1e-100000 0 0 1 1 1", "tsv", true,
       "ok\t\tsegment\tcollinear\t0\t0\t0\t1\t1\t1\t\t\t\tunchecked\tчисла строки занимают "
       "десятичных разрядов: 100001, предел "
       "10000.\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\texact_limit\t"},
      {"0 0 0 0.1 0.1 0.1 0.50000000000000000001 0.5 0.5 1 1 1", "tsv", true,
       "ok\t\tempty\tcollinear\t\t\t\t\t\t\t\t\t\tagrees\t\tempty\tcrossing\t\t\t\t\t\t\t1\t1\t1\t"
       "\t\t\t\t\t\t1\t1\t1\t\t\t\t"},
      {"1 2", "tsv", true,
       "error\tНужно 12 чисел через пробел, а в строке их "
       "2.\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tfield_count\t\t\t"},
  });
}

// The input is read with the locale's separator; the rows keep '.'.
TEST(BatchFormats, CommaLocaleReadsCommasAndWritesPoints) {
  // The comma governs the input alone: 0,5 is read as one half and written as 0.5, since in a json
  // array a comma would split the number in two.
  TSeparatorScope comma(',');
  // The last row is the opposite case: with ',' set, 0.5 is not a number. The error names field 7,
  // the x of the second segment's start, counted from 1, and quotes the text as it was typed.
  ExpectRows({
      {"0 0 0 1 0 0 0,5 -1 0 0,5 1 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[0.5,0,0]}"},
      {"0 0 0 1 0 0 0,5 -1 0 0,5 1 0", "tsv", false,
       "ok\t\tpoint\tcrossing\t0.5\t0\t0\t\t\t\t\t\t\t\t"},
      {"6 -3,4 9 -0,8 7,7 9 -4,1 -1,45 18,2 9,3 5,75 -0,2", "json", true,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"exact\":{\"verdict\":\"differs\","
       "\"kind\":\"point\",\"case\":\"crossing\",\"p\":[2.6,2.15,9],\"p_rational\":[\"13/5\",\"43/"
       "20\",\"9\"]}}"},
      {"0 0 0 1 0 0 0.5 -1 0 0.5 1 0", "json", false,
       "{\"status\":\"error\",\"message\":\"Координата x начала второго отрезка: «0.5» не является "
       "числом.\",\"code\":\"not_a_number\",\"field\":7}"},
  });
}

// A header row once, even for no input, and none when asked: chunks
// answered apart then join into one run's output.
TEST(BatchFormats, TsvHeaderOnceOrNotAtAll) {
  TSeparatorScope point('.');
  const std::string two = "0 0 0 2 0 0 1 -1 0 1 1 0\n1 2\n";
  // No line was read, yet the header is there, so even an empty run gives a table with its column
  // names.
  EXPECT_EQ(RunOn("", {.Format = "tsv"}).Out, std::string(kHeader) + "\tcode\tfield\n");
  EXPECT_EQ(RunOn("", {.Exact = true, .Format = "tsv"}).Out,
            std::string(kHeader) + std::string(kExactHeader) +
                "\tcode\tfield\texact_code\texact_field\n");
  // The same four lines are answered once in one run and once as two halves, the second with
  // Header off. If both halves wrote a header, the joined text would have one in the middle and
  // differ from whole.Out.
  const TRun whole = RunOn(two + two, {.Format = "tsv"});
  const TRun first = RunOn(two, {.Format = "tsv"});
  const TRun rest = RunOn(two, {.Format = "tsv", .Header = false});
  EXPECT_EQ(whole.Out, first.Out + rest.Out);
  EXPECT_EQ(rest.Out,
            "ok\t\tpoint\tcrossing\t1\t0\t0\t\t\t\t\t\t\t\t\n"
            "error\tНужно 12 чисел через пробел, а в строке их "
            "2.\t\t\t\t\t\t\t\t\t\t\t\tfield_count\t\n");
  // The reports on standard error and the status are the text format's.
  EXPECT_EQ(whole.Status, 1);
  EXPECT_EQ(whole.Err,
            "строка 2: Нужно 12 чисел через пробел, а в строке их 2.\n"
            "строка 4: Нужно 12 чисел через пробел, а в строке их 2.\n");
  EXPECT_EQ(RunOn("", {.Format = "json"}).Out, "");
}

// Every row has every column, and exactly one row answers each line.
TEST(BatchFormats, EveryTsvRowHasEveryColumn) {
  TSeparatorScope point('.');
  const std::string input =
      "0 0 0 2 0 0 1 -1 0 1 1 0\n0 0 0 2 0 0 3 -1 0 3 1 0\n0 0 0 2 0 0 1 0 0 3 0 0\n"
      "1 2\n0 0 0 1 1 1 1e-100000 0 0 1 1 1\n";
  for (const bool exact : {false, true}) {
    const TRun run = RunOn(input, {.Exact = exact, .Format = "tsv"});
    std::istringstream rows(run.Out);
    std::string row;
    int count = 0;
    while (std::getline(rows, row)) {
      // A row of n columns has n - 1 tabs, whether or not its cells are filled: 15 columns give
      // 14, and 39 give 38. Counting works because none of these messages contains a tab.
      EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), exact ? 38 : 14) << row;
      ++count;
    }
    // Five input lines and the header.
    EXPECT_EQ(count, 6);
  }
}

}  // namespace

namespace {

// Each kind of error: the text row as before, json's code and field beside
// the message, and tsv's in the columns at the end of its rows.
TEST(BatchFormats, EveryErrorCodeInEveryFormat) {
  TSeparatorScope point('.');
  struct TCase {
    std::string Line;
    std::string Message;
    std::string_view Code;
    int Field;  // 0: none
  };
  // Each line trips a different check. 1e99999 cannot be held at all, so field 4 is named. 1e2470
  // can, but the cross product of the directions would be 1e2470 * 2e2470 = 2e4940, past the
  // 80-bit limit near 1.2e4932, and no single field is to blame. The last line is 2^20 + 1 =
  // 1048577 zeros, one byte over the limit; it is also a single field, so its code shows that
  // length is judged before the number of fields.
  const TCase cases[] = {
      {"", "Строка пуста: нужно 12 чисел через пробел.", "empty_line", 0},
      {"1 2 3", "Нужно 12 чисел через пробел, а в строке их 3.", "field_count", 0},
      {"0 0 0 1 0 0 0 1 0 1 1 x", "Координата z конца второго отрезка: «x» не является числом.",
       "not_a_number", 12},
      {"0 0 0 1e99999 0 0 0 1 0 1 1 1",
       "Координата x конца первого отрезка: число «1e99999» слишком велико по модулю.",
       "out_of_range", 4},
      {"0 0 0 1e2470 0 0 5e2469 -1e2470 0 5e2469 1e2470 0",
       "Переполнение: числа слишком велики, чтобы с ними вычислять.", "overflow", 0},
      {std::string((std::size_t{1} << 20) + 1, '0'),
       "Строка слишком длинная: в ней 1048577 байт, а можно не больше 1048576.", "line_too_long",
       0},
  };
  for (const TCase& c : cases) {
    // Zero turns into empty text, which serves both formats: json leaves the key out, while tsv
    // keeps the column and leaves it blank.
    const std::string field = c.Field == 0 ? "" : std::to_string(c.Field);
    EXPECT_EQ(RunOn(c.Line + "\n", {}).Out, "Ошибка: " + c.Message + "\n") << c.Code;
    // The message is pasted in unescaped, which works only while no case's message holds a quote,
    // a backslash or a control character.
    EXPECT_EQ(RunOn(c.Line + "\n", {.Format = "json"}).Out,
              "{\"status\":\"error\",\"message\":\"" + c.Message + "\",\"code\":\"" +
                  std::string(c.Code) + "\"" + (field.empty() ? "" : ",\"field\":" + field) + "}\n")
        << c.Code;
    // The eleven tabs account for the blank kind, case and nine coordinate cells; the next tab
    // then opens the code column.
    EXPECT_EQ(RunOn(c.Line + "\n", {.Format = "tsv", .Header = false}).Out,
              "error\t" + c.Message + std::string(11, '\t') + "\t" + std::string(c.Code) + "\t" +
                  field + "\n")
        << c.Code;
  }
}

// The exact opinion's limit, with the field of a number with too many
// digits; a distance's fault, with its code.
TEST(BatchFormats, TheExactLimitAndTheDistanceFaultHaveCodes) {
  TSeparatorScope point('.');
  // The leading zero is not significant, so the 10001 ones exceed the limit by a single digit.
  // Only the exact opinion gives up: the status stays ok and the 80-bit answer is still written.
  const std::string digits = "0." + std::string(10001, '1') + " 0 0 1 0 0 0 1 0 1 1 1\n";
  EXPECT_EQ(RunOn(digits, {.Exact = true, .Format = "json"}).Out,
            "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"exact\":{\"verdict\":"
            "\"unchecked\",\"reason\":\"значащих цифр в координате x начала первого отрезка: "
            "10001, предел 10000.\",\"code\":\"exact_limit\",\"field\":1}}\n");
  // The line itself succeeded, so its own code and field cells are blank, and the fault sits in
  // the exact pair at the very end.
  const std::string tsv = RunOn(digits, {.Exact = true, .Format = "tsv", .Header = false}).Out;
  EXPECT_TRUE(tsv.ends_with("\t\t\t\texact_limit\t1\n")) << tsv;
  // Here the limit concerns the line as a whole: the places from the units down to the 100000th
  // decimal make 100001. No one field is named, so the last cell is empty.
  const std::string places = "0 0 0 1 1 1 1e-100000 0 0 1 1 1\n";
  EXPECT_TRUE(RunOn(places, {.Exact = true, .Format = "tsv", .Header = false})
                  .Out.ends_with("\t\t\t\texact_limit\t\n"));
  // The coordinates can be read and the segments answered, but the square of the gap, 1e2500 *
  // 1e2500 = 1e5000, does not fit in 80 bits. The fault is reported beside the answer, under keys
  // of its own.
  const std::string far = "0 0 0 1 0 0 1e2500 0 0 1e2500 1 0\n";
  EXPECT_TRUE(RunOn(far, {.Distance = true, .Format = "json"})
                  .Out.ends_with("\"distance_error\":\"Переполнение: числа слишком велики, чтобы "
                                 "с ними вычислять.\",\"distance_code\":\"overflow\"}\n"));
  // Three blank cells separate the distance message from its code, which closes the row.
  EXPECT_TRUE(RunOn(far, {.Distance = true, .Format = "tsv", .Header = false})
                  .Out.ends_with("вычислять.\t\t\t\toverflow\n"));
}

}  // namespace
