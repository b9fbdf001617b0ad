// The batch tool's floor: reads standard input in blocks and splits every
// line into its fields exactly as intersect3d-batch does, then does nothing
// with them. It prints only the total of the field counts, so the work
// cannot be dropped.
#include <cstdio>
#include <cstring>

#include "batch/batch_answer.h"
#include "batch/batch_blocks.h"

int main() {
  TFdBatchIo io;
  TBatchReader reader(io, true);
  TBatchBlock block;
  unsigned long long total = 0;
  TBatchFields fields;
  while (reader.Next(block)) {
    const char* p = block.Input.Data();
    const char* const end = p + block.Input.Size();
    while (p < end) {
      const char* const nl =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      SplitBatchFieldsInBuffer({p, static_cast<size_t>(nl - p)}, fields);
      total += fields.Count;
      p = nl + 1;
    }
  }
  std::printf("%llu\n", total);
  return reader.Failed() ? 3 : 0;
}
