// intersect3d-batch: the Find command for every line of standard input.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "batch/batch_engine.h"
#include "batch/batch_run.h"
#include "batch/batch_stop.h"
#include "exact/exact_intersection.h"
#include "numbers/quoted_text.h"
#include "numbers/user_locale.h"

namespace {

std::string HelpText() {
  const std::string limit = std::to_string(kExactPlaces);
  return
    "Использование: intersect3d-batch [-j N] [--exact] < входные_данные\n"
    "Читает стандартный ввод построчно. В каждой строке 12 чисел через пробелы или\n"
    "табуляции: x y z начала и x y z конца первого отрезка, затем то же для второго.\n"
    "На каждую строку выводит одну строку: пересечение отрезков или \"Ошибка: \" и\n"
    "причину; номер строки с ошибкой и причина выводятся и в стандартный поток ошибок.\n"
    "-j N: отвечать на строки в N потоков (по умолчанию - по числу доступных ядер);\n"
    "вывод от N не зависит, ответы идут в порядке строк.\n"
    "Десятичный разделитель берётся из локали (при LC_ALL=C это точка).\n"
    "Код завершения: 0 - все строки решены, 1 - была ошибка хотя бы в одной строке,\n"
    "2 - неверные аргументы, 3 - ошибка чтения или записи.\n"
    "\n"
    "--exact: второе мнение точной арифметики. Ответ выше вычислен в 80-битных\n"
    "числах, а они не равны набранным десятичным. С --exact после ответа идут\n"
    "табуляция и второе поле: пересечение отрезков, концы которых - точные\n"
    "значения набранных чисел, вычисленное в рациональных числах без округлений.\n"
    "  Точный расчёт совпадает       - то же пересечение, те же координаты\n"
    "                                  (\"Пересечение пусто\" и \"Пересечение\n"
    "                                  пусто.\" считаются одним ответом);\n"
    "  Точный расчёт: <ответ>        - точный ответ в той же форме, координаты\n"
    "                                  округлены до 15 значащих цифр;\n"
    "  Точный расчёт не выполнен: <причина> - числа строки вне пределов точного\n"
    "                                  расчёта: больше " + limit + " значащих цифр в одном\n"
    "                                  числе или больше " + limit + " десятичных разрядов\n"
    "                                  от старшего до младшего во всей строке\n"
    "                                  (разряд единиц считается всегда).\n"
    "Строки с ошибкой выводятся как без --exact, без второго поля. В конце в\n"
    "стандартный поток ошибок выводится строка: в скольких строках точный расчёт\n"
    "не совпал с ответом и в скольких не выполнен. Код завершения тот же.\n"
    "Пример: строка\n"
    "  6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2\n"
    "даёт \"Пересечение пусто<TAB>Точный расчёт: Пересечение состоит из одной\n"
    "точки(2.6;2.15;9)\": отрезки пересекаются в середине, но не в 80-битных числах.\n";
}

// N of "-j N" or "-jN": a whole number from 1 to kMaxJobs, or 0.
constexpr unsigned kMaxJobs = 1024;

unsigned ParseJobs(const char* text) {
  unsigned n = 0;
  if (*text == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return 0;
    n = n * 10 + static_cast<unsigned>(*text - '0');
    if (n > kMaxJobs) return 0;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << HelpText();
    return std::cout.flush() ? 0 : 3;
  }
  unsigned jobs = UsableCores();
  bool jobsGiven = false;
  bool exact = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exact") == 0 && !exact) {
      exact = true;
      continue;
    }
    if (std::strncmp(argv[i], "-j", 2) == 0 && !jobsGiven) {
      const char* n = argv[i][2] != '\0' ? argv[i] + 2 : i + 1 < argc ? argv[++i] : "";
      jobs = ParseJobs(n);
      if (jobs == 0) {
        std::cerr << "intersect3d-batch: после -j нужно число потоков от 1 до " << kMaxJobs
                  << ". Справка: --help\n";
        return 2;
      }
      jobsGiven = true;
      continue;
    }
    std::cerr << "intersect3d-batch: неизвестный аргумент " << QuotedText(argv[i])
              << "; данные читаются только со стандартного ввода. Справка: --help\n";
    return 2;
  }
  UseUserLocale();
  CatchStopSignals();
  int status = 3;
  try {
    TFdBatchIo io;
    status = RunBatch(io, jobs, TBatchFlushing::WhenInputWouldWait, exact);
  } catch (const std::bad_alloc&) {
    // Before any answer, or past the last: what was written stays written.
    static constexpr char kMessage[] = "Не хватило памяти.\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  }
  EndByStopSignal();
  return status;
}
