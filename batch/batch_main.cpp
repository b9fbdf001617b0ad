// intersect3d-batch: the Find command for every line of standard input.
#include <cstring>
#include <iostream>
#include <string>

#include "batch/batch_engine.h"
#include "batch/batch_run.h"
#include "numbers/quoted_text.h"
#include "numbers/user_locale.h"

namespace {

const char* const kHelp =
    "Использование: intersect3d-batch [-j N] < входные_данные\n"
    "Читает стандартный ввод построчно. В каждой строке 12 чисел через пробелы или\n"
    "табуляции: x y z начала и x y z конца первого отрезка, затем то же для второго.\n"
    "На каждую строку выводит одну строку: пересечение отрезков или \"Ошибка: \" и\n"
    "причину; номер строки с ошибкой и причина выводятся и в стандартный поток ошибок.\n"
    "-j N: отвечать на строки в N потоков (по умолчанию - по числу доступных ядер);\n"
    "вывод от N не зависит, ответы идут в порядке строк.\n"
    "Десятичный разделитель берётся из локали (при LC_ALL=C это точка).\n"
    "Код завершения: 0 - все строки решены, 1 - была ошибка хотя бы в одной строке,\n"
    "2 - неверные аргументы, 3 - ошибка чтения или записи.\n";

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
    std::cout << kHelp;
    return std::cout.flush() ? 0 : 3;
  }
  unsigned jobs = UsableCores();
  int i = 1;
  if (i < argc && std::strncmp(argv[i], "-j", 2) == 0) {
    const char* n = argv[i][2] != '\0' ? argv[i] + 2 : i + 1 < argc ? argv[++i] : "";
    jobs = ParseJobs(n);
    if (jobs == 0) {
      std::cerr << "intersect3d-batch: после -j нужно число потоков от 1 до " << kMaxJobs
                << ". Справка: --help\n";
      return 2;
    }
    ++i;
  }
  if (i != argc) {
    std::cerr << "intersect3d-batch: неизвестный аргумент " << QuotedText(argv[i])
              << "; данные читаются только со стандартного ввода. Справка: --help\n";
    return 2;
  }
  UseUserLocale();
  TFdBatchIo io;
  return RunBatch(io, jobs);
}
