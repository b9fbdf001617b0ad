#include "batch/batch_run.h"

#include <istream>
#include <ostream>
#include <string>

#include "batch/batch_line.h"

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, bool exact) {
  bool anyError = false;
  unsigned long long number = 0;
  unsigned long long results = 0;
  unsigned long long differing = 0;
  unsigned long long unchecked = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    const TBatchAnswer answer = AnswerBatchLine(line, exact);
    out << answer.Line << '\n';
    if (!answer.IsError) ++results;
    if (answer.Exact == TExactVerdict::Differs) ++differing;
    if (answer.Exact == TExactVerdict::NotChecked) ++unchecked;
    if (answer.IsError) {
      anyError = true;
      err << "строка " << number << ": " << answer.Message << '\n';
    }
    if (!out) break;
  }
  out.flush();
  if (exact && out)
    err << "Точный расчёт не совпал с ответом в строках: " << differing << " из " << results
        << "; не выполнен в строках: " << unchecked << ".\n";
  if (in.bad() || !out) {
    err << (out ? "Не удалось прочитать входные данные." : "Не удалось записать результат.")
        << '\n';
    return 3;
  }
  return anyError ? 1 : 0;
}
