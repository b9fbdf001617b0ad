// The batch tool's loop over its input: one answer line per input line.
#pragma once

#include <iosfwd>

// Reads in line by line to its end; a last line without a newline counts, and
// a byte-order mark at the very start is skipped. Writes each answer to out,
// and "строка N: message" to err for each error, both held back and written
// out whenever reading in would wait, and at the end. Returns 0 when every
// line got a result, 1 when any got an error, and 3 when in could not be
// read or out or err could not be written. With AtEndOnly the answers are
// written only as they pile up and at the end.
//
// With exact, every result line carries the exact second opinion, and err
// gets one last line with how many answers it disagreed with and how many
// lines it did not check; the status is the same as without.
enum class TBatchFlushing {
  WhenInputWouldWait,  // the tool's way: no answer waits while the tool does
  AtEndOnly,           // large writes only: the reference its cost is measured by
};
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             TBatchFlushing flushing = TBatchFlushing::WhenInputWouldWait, bool exact = false);
