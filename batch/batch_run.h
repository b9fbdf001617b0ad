// The batch tool's loop over its input: one answer line per input line.
#pragma once

#include <iosfwd>

// Reads in line by line to its end; a last line without a newline counts.
// Writes each answer to out, and "строка N: message" to err for each error.
// Returns 0 when every line got a result, 1 when any got an error, and 3 when
// in could not be read or out could not be written.
//
// With exact, every result line carries the exact second opinion, and err
// gets one last line with how many answers it disagreed with and how many
// lines it did not check; the status is the same as without.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, bool exact = false);
