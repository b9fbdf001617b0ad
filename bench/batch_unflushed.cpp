// intersect3d-batch as it would be if it wrote its answers only in large
// writes and at the end: the reference that the cost of answering as it
// reads is measured against.
#include <clocale>
#include <iostream>

#include "app/batch_run.h"
#include "platform/number_text.h"

int main() {
  std::setlocale(LC_ALL, "");
  SetDecimalSeparator(LocaleDecimalSeparator());
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return RunBatch(std::cin, std::cout, std::cerr, TBatchFlushing::AtEndOnly);
}
