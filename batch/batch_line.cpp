#include "batch/batch_line.h"

std::string FieldCountMessage(size_t count) {
  if (count == 0) return "Строка пуста: нужно 12 чисел через пробел.";
  // "их N" keeps the noun clear of Russian number agreement.
  return "Нужно 12 чисел через пробел, а в строке их " + std::to_string(count) + ".";
}
