// intersect3d-batch as it would be if it wrote its answers only in large
// writes and at the end: the reference that the cost of answering as it
// reads is measured against. One worker, like -j 1.
#include "batch/batch_run.h"
#include "numbers/user_locale.h"

int main() {
  UseUserLocale();
  TFdBatchIo io;
  return RunBatch(io, {.Flushing = TBatchFlushing::AtEndOnly});
}
