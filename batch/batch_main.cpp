// intersect3d-batch: the Find command for every line of standard input.
#include <cstring>
#include <iostream>

#include "batch/batch_run.h"
#include "numbers/quoted_text.h"
#include "numbers/user_locale.h"

namespace {

const char* const kHelp =
    "Использование: intersect3d-batch < входные_данные\n"
    "Читает стандартный ввод построчно. В каждой строке 12 чисел через пробелы или\n"
    "табуляции: x y z начала и x y z конца первого отрезка, затем то же для второго.\n"
    "На каждую строку выводит одну строку: пересечение отрезков или \"Ошибка: \" и\n"
    "причину; номер строки с ошибкой и причина выводятся и в стандартный поток ошибок.\n"
    "Десятичный разделитель берётся из локали (при LC_ALL=C это точка).\n"
    "Код завершения: 0 - все строки решены, 1 - была ошибка хотя бы в одной строке,\n"
    "2 - неверные аргументы, 3 - ошибка чтения или записи.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kHelp;
    return std::cout.flush() ? 0 : 3;
  }
  if (argc != 1) {
    std::cerr << "intersect3d-batch: неизвестный аргумент " << QuotedText(argv[1])
              << "; данные читаются только со стандартного ввода. Справка: --help\n";
    return 2;
  }
  UseUserLocale();
  // Unsynchronised, untied streams: otherwise every line read would flush the
  // output and every line written would go through stdio on its own.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return RunBatch(std::cin, std::cout, std::cerr);
}
