// The batch tool's loop over its input: one answer line per input line.
#pragma once

#include <iosfwd>

#include "batch/batch_io.h"

// Reads io's input to its end; a last line without a newline counts, and a
// byte-order mark at the very start is skipped. Writes each answer to
// standard output and "строка N: message" to standard error for each error,
// both in input order, whatever jobs (the number of lines answered at once)
// is. What is held back is written whenever the input has nothing more
// ready. Returns 0 when every line got a result, 1 when any got an error,
// and 3 when the input could not be read or an output not written.
int RunBatch(TBatchIo& io, unsigned jobs);

// RunBatch over streams, one line at a time.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err);
