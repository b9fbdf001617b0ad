#include "batch/batch_run.h"

#include <istream>
#include <ostream>
#include <string>

#include "batch/batch_line.h"

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err) {
  bool anyError = false;
  unsigned long long number = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    const TBatchAnswer answer = AnswerBatchLine(line);
    out << answer.Line << '\n';
    if (answer.IsError) {
      anyError = true;
      err << "строка " << number << ": " << answer.Message << '\n';
    }
    if (!out) break;
  }
  out.flush();
  if (in.bad() || !out) {
    err << (out ? "Не удалось прочитать входные данные." : "Не удалось записать результат.")
        << '\n';
    return 3;
  }
  return anyError ? 1 : 0;
}
