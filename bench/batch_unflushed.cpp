// intersect3d-batch as it would be if it wrote its answers only in large
// writes and at the end: the reference that the cost of answering as it
// reads is measured against.
#include <iostream>

#include "batch/batch_run.h"
#include "numbers/user_locale.h"

int main() {
  UseUserLocale();
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return RunBatch(std::cin, std::cout, std::cerr, TBatchFlushing::AtEndOnly);
}
