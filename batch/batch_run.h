// The batch tool's loop over its input: one answer row per input line.
#pragma once

#include <iosfwd>
#include <string_view>

#include "batch/batch_io.h"

// When what is held back is written: whenever the input has nothing more
// ready (the tool's way: no answer waits while the tool does), or only as
// blocks of answers pile up and at the end (large writes only: the
// reference the first one's cost is measured by).
enum class TBatchFlushing { WhenInputWouldWait, AtEndOnly };

// How a run answers: each field one of the tool's options.
struct TBatchSettings {
  unsigned Jobs = 1;  // how many workers answer at once
  TBatchFlushing Flushing = TBatchFlushing::WhenInputWouldWait;
  bool Exact = false;
  bool Distance = false;  // the distance and the closest points after the answer
  std::string_view Format = "text";  // a row of Formats()
  bool Header = true;  // the format's header row, where it has one
};

// Reads io's input to its end; a last line without a newline counts, and a
// byte-order mark at the very start is skipped. Writes the format's header,
// then each answer to standard output and "строка N: message" to standard
// error for each error, both in input order and at the same moments,
// whatever the number of workers. Returns 0 when every line got a result, 1
// when any got an error, and 3 when the input could not be read or an output
// not written.
//
// With Exact, every result row carries the exact second opinion, and
// standard error gets one last line with how many answers it disagreed with
// and how many lines it did not check; the status is the same as without.
int RunBatch(TBatchIo& io, const TBatchSettings& settings);

// RunBatch over streams, with one worker.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const TBatchSettings& settings = {});
