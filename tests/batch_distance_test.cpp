// The batch tool's --distance in each format: the distance and the closest
// points after the answer, the exact opinion covering them, and nothing
// changed without it.
#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "separator_scope.h"

namespace {

std::string RunOn(const std::string& input, const TBatchSettings& settings) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  RunBatch(in, out, err, settings);
  return out.str();
}

struct TRow {
  std::string Line;
  std::string_view Format;
  bool Exact;
  std::string Expected;  // the row, without its newline (tsv: without the header)
};

std::string WithoutHeader(const std::string& out, std::string_view format) {
  if (format != "tsv") return out;
  return out.substr(out.find('\n') + 1);
}

constexpr const char* kDisputed =
    "33.278 45.968 102.176 43.922 56.792 112.184 -32.36 -20.78 40.46 -23.49 -11.76 48.8";

TEST(BatchDistance, RowsInEveryFormat) {
  TSeparatorScope point('.');
  const TRow rows[] = {
      {"0 0 0 1 0 0 0 0 0.5 0 1 0.5", "text", false,
       "Пересечение пусто\tрасстояние 0.5 между (0;0;0) и (0;0;0.5)"},
      // Meeting: 0 at the answer's point, or at the first end of the common part.
      {"0 0 0 2 0 0 1 -1 0 1 1 0", "text", false,
       "Пересечение состоит из одной точки(1;0;0)\tрасстояние 0 между (1;0;0) и (1;0;0)"},
      {"0 0 0 4 0 0 6 0 0 2 0 0", "text", false,
       "Пересечение представляет отрезок с концами (2;0;0) и (4;0;0)\t"
       "расстояние 0 между (2;0;0) и (2;0;0)"},
      {"0 0 0 1 0 0 3 1 0 5 1 0", "text", false,
       "Пересечение пусто\tрасстояние 2.23606797749979 между (1;0;0) и (3;1;0)"},
      // Apart by 2^-16000 ~ 1.5e-4817: its square is below the 80-bit range.
      {"0 0 0 1 0 0 0.5 1.5e-4817 -1 0.5 1.5e-4817 1", "text", false,
       "Пересечение пусто\tотрезки ближе, чем различает арифметика: между (0.5;0;0) и "
       "(0.5;1.5E-4817;0)"},
      // The answer stands when its distance cannot be computed.
      {"0 0 0 1 0 0 1e2500 0 0 1e2500 1 0", "text", false,
       "Пересечение пусто\tрасстояние не вычислено: Переполнение: числа слишком велики, чтобы с "
       "ними вычислять."},
      {"0 0 0 1 0 0 0 0 0.5 0 1 0.5", "text", true,
       "Пересечение пусто\tрасстояние 0.5 между (0;0;0) и (0;0;0.5)\tТочный расчёт совпадает"},
      // Typed decimals that meet, rounded apart: the exact opinion puts them
      // at distance 0.
      {"6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", "text", true,
       "Пересечение пусто\tрасстояние 2.16840434497101E-19 между (2.6;2.15;9) и (2.6;2.15;9)\t"
       "Точный расчёт: Пересечение состоит из одной точки(2.6;2.15;9); "
       "расстояние 0 между (2.6;2.15;9) и (2.6;2.15;9)"},
      {"0 0 0 0.3 0 0 0 1 0 0 1 1", "text", true,
       "Пересечение пусто\tрасстояние 1 между (0;0;0) и (0;1;0)\tТочный расчёт совпадает"},
      {"1 2", "text", false, "Ошибка: Нужно 12 чисел через пробел, а в строке их 2."},
      // The 80-bit answer says these meet, wrongly: the distance is its own,
      // about 97, and the row says that the two disagree.
      {kDisputed, "text", false,
       "Пересечение состоит из одной точки(33.278;45.968;102.176)\tрасстояние 96.9748688269286 "
       "между (33.278;45.968;102.176) и (-23.49;-11.76;48.8) (не сходится с ответом: отрезки не "
       "пересекаются)"},
      {kDisputed, "json", false,
       "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[33.278,45.968,102.176],"
       "\"distance\":96.974868826928556975,\"distance_p\":[33.278,45.968,102.176],"
       "\"distance_q\":[-23.49,-11.76,48.8],\"t\":0,\"s\":1,\"distance_disagrees\":true}"},
      {kDisputed, "tsv", false,
       "ok\t\tpoint\tcrossing\t33.278\t45.968\t102.176\t\t\t\t\t\t\t96.974868826928556975\t33.278"
       "\t45.968\t102.176\t-23.49\t-11.76\t48.8\t0\t1\t\t\t\ttrue\t"},
      {"0 0 0 1 0 0 0 0 0.5 0 1 0.5", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"distance\":0.5,"
       "\"distance_p\":[0,0,0],\"distance_q\":[0,0,0.5],\"t\":0,\"s\":0}"},
      {"0 0 0 3 0 0 1 -1 1 1 2 1", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"distance\":1,"
       "\"distance_p\":[1,0,0],\"distance_q\":[1,0,1],\"t\":0.33333333333333333334,"
       "\"s\":0.33333333333333333334}"},
      {"0 0 0 1 0 0 1e2500 0 0 1e2500 1 0", "json", false,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"crossing\",\"meeting\":[1E2500,0,0],"
       "\"distance_error\":\"Переполнение: числа слишком велики, чтобы с ними вычислять.\","
       "\"distance_code\":\"overflow\"}"},
      {"0 0 0 1 0 0 0 0 0.5 0 1 0.5", "json", true,
       "{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\",\"distance\":0.5,"
       "\"distance_p\":[0,0,0],\"distance_q\":[0,0,0.5],\"t\":0,\"s\":0,\"exact\":{\"verdict\":"
       "\"agrees\",\"kind\":\"empty\",\"case\":\"skew\",\"distance\":0.5,"
       "\"distance_square_rational\":\"1/4\",\"distance_p\":[0,0,0],\"distance_p_rational\":"
       "[\"0\",\"0\",\"0\"],\"distance_q\":[0,0,0.5],\"distance_q_rational\":[\"0\",\"0\",\"1/"
       "2\"]}}"},
      {"0 0 0 1 0 0 0 0 0.5 0 1 0.5", "tsv", false,
       "ok\t\tempty\tskew\t\t\t\t\t\t\t\t\t\t0.5\t0\t0\t0\t0\t0\t0.5\t0\t0\t\t\t\t\t"},
      {"0 0 0 1 0 0 1e2500 0 0 1e2500 1 0", "tsv", false,
       "ok\t\tempty\tcrossing\t\t\t\t\t\t\t1E2500\t0\t0\t\t\t\t\t\t\t\t\t\t"
       "Переполнение: числа слишком велики, чтобы с ними вычислять.\t\t\t\toverflow"},
      // The answer's nine point fields empty, its distance; the verdict, no
      // reason, the exact answer's eighteen point fields empty, its distance.
      {"0 0 0 0.3 0 0 0 1 0 0 1 1", "tsv", true,
       "ok\t\tempty\tskew" + std::string(9, '\t') + "\t1\t0\t0\t0\t0\t1\t0\t0\t0\t" +
           "\tagrees\t\tempty\tskew" + std::string(18, '\t') +
           "\t1\t1\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t1\t0" + std::string(6, '\t')},
  };
  for (const TRow& row : rows) {
    const std::string out =
        RunOn(row.Line + "\n", {.Exact = row.Exact, .Distance = true, .Format = row.Format});
    EXPECT_EQ(WithoutHeader(out, row.Format), row.Expected + "\n")
        << row.Format << (row.Exact ? " --exact: " : ": ") << row.Line;
  }
}

// Every row, results and errors alike, has every column of the header.
TEST(BatchDistance, TsvColumns) {
  TSeparatorScope point('.');
  const std::string input =
      "0 0 0 2 0 0 1 -1 0 1 1 0\n0 0 0 1 0 0 1e2500 0 0 1e2500 1 0\n1 2\n"
      "0 0 0 1 1 1 1e-100000 0 0 1 1 1\n";
  for (const bool exact : {false, true}) {
    const std::string out = RunOn(input, {.Exact = exact, .Distance = true, .Format = "tsv"});
    std::istringstream rows(out);
    std::string row;
    std::getline(rows, row);
    const auto columns = std::count(row.begin(), row.end(), '\t');
    EXPECT_EQ(columns, exact ? 64 : 26) << row;
    EXPECT_EQ(row.substr(row.find("\tdistance\t"), 10), "\tdistance\t");
    int count = 0;
    while (std::getline(rows, row)) {
      EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), columns) << row;
      ++count;
    }
    EXPECT_EQ(count, 4);
  }
}

// Without --distance, every byte is as before; with it, the answer's own
// field is unchanged.
TEST(BatchDistance, TheAnswerAsWithout) {
  TSeparatorScope point('.');
  const std::string input = "0 0 0 2 0 0 1 -1 0 1 1 0\n0 0 0 1 0 0 0 1 1 0 2 1\n1 2\n";
  for (const std::string_view format : {"text", "json", "tsv"}) {
    const std::string plain = RunOn(input, {.Format = format});
    const std::string with = RunOn(input, {.Distance = true, .Format = format});
    EXPECT_NE(plain, with);
    if (format == "text") {
      std::istringstream a(plain), b(with);
      std::string x, y;
      while (std::getline(a, x) && std::getline(b, y)) EXPECT_EQ(y.substr(0, x.size()), x);
    }
  }
}

}  // namespace
