// The batch tool's loop over its input: one answer line per input line.
#pragma once

#include <iosfwd>

#include "batch/batch_io.h"

// When what is held back is written: whenever the input has nothing more
// ready (the tool's way: no answer waits while the tool does), or only as
// blocks of answers pile up and at the end (large writes only: the
// reference the first one's cost is measured by).
enum class TBatchFlushing { WhenInputWouldWait, AtEndOnly };

// Reads io's input to its end; a last line without a newline counts, and a
// byte-order mark at the very start is skipped. Writes each answer to
// standard output and "строка N: message" to standard error for each error,
// both in input order and at the same moments, whatever jobs (how many
// workers answer at once) is. Returns 0 when every line got a result, 1 when
// any got an error, and 3 when the input could not be read or an output not
// written.
//
// With exact, every result line carries the exact second opinion, and
// standard error gets one last line with how many answers it disagreed with
// and how many lines it did not check; the status is the same as without.
int RunBatch(TBatchIo& io, unsigned jobs,
             TBatchFlushing flushing = TBatchFlushing::WhenInputWouldWait, bool exact = false);

// RunBatch over streams, with one worker.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             TBatchFlushing flushing = TBatchFlushing::WhenInputWouldWait, bool exact = false);
