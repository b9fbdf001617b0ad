// The batch tool's loop over its input: one answer row per input line.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_io.h"
#include "batch/batch_settings.h"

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

// Opens the named input: its io, or null and why (an errno value) in error.
using TBatchOpener = std::function<std::unique_ptr<TBatchIo>(const std::string& name, int& error)>;

// The named inputs one after the other as one run, each opened as its turn
// comes and closed after: the format's header once, then each input's rows;
// with more than one input, the reports name the input ("a.txt:5: message").
// An input that cannot be opened, or not read to its end, is reported
// ("intersect3d-batch: a.txt: reason") and the next one answered, the
// status then 3 at the end; once standard output cannot be written, nothing
// more is. out writes the header, those reports and the exact tally.
int RunBatch(const std::vector<std::string>& names, const TBatchOpener& open, TBatchIo& out,
             const TBatchSettings& settings);

// RunBatch over streams, with one worker.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const TBatchSettings& settings = {});
