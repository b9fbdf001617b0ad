#include "batch/batch_line.h"

std::string FieldCountMessage(size_t count) {
  std::string message;
  AppendFieldCountMessage(count, message);
  return message;
}

void AppendFieldCountMessage(size_t count, std::string& out) {
  if (count == 0) {
    out += "Строка пуста: нужно 12 чисел через пробел.";
    return;
  }
  // "их N" keeps the noun clear of Russian number agreement.
  out += "Нужно 12 чисел через пробел, а в строке их ";
  out += std::to_string(count);
  out += '.';
}
