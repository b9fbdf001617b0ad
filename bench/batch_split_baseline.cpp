// The batch tool's floor: reads standard input and splits every line into its
// fields exactly as intersect3d-batch does, then does nothing with them. It
// prints only the total of the field counts, so the work cannot be dropped.
#include <iostream>
#include <string>

#include "batch/batch_line.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  unsigned long long total = 0;
  std::string line;
  while (std::getline(std::cin, line)) total += SplitBatchFields(line).Count;
  std::cout << total << '\n';
  return 0;
}
