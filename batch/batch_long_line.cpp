/*
 * Puts the length met and kLongestLine into one Russian error sentence.
 */
#include "batch/batch_long_line.h"

std::string LongLineMessage(unsigned long long length) {
  return "Строка слишком длинная: в ней " + std::to_string(length) + " байт, а можно не больше " +
         std::to_string(kLongestLine) + ".";
}
