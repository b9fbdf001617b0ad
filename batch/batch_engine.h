// The batch tool's loop: blocks of lines read, answered and written in
// input order, by the calling thread alone or by a number of workers.
#pragma once

#include <functional>
#include <string_view>

#include "batch/batch_blocks.h"
#include "batch/batch_io.h"

// Answers every line of block into its Out, Messages, Errors and Lines.
using TBlockAnswerer = std::function<void(TBatchBlock&)>;

// Reads io's input to its end, answers each block with answer, jobs of them
// at a time (1: on this thread, as they come), and writes the answers in
// input order. A block also ends where the input has nothing more ready
// when cutWhenInputWaits. Returns 0 when every line got a result, 1 when any
// got an error, and 3 when the input could not be read or an output not
// written.
//
// The jobs threads answer, and read and write when it is their turn; with
// readerOfItsOwn one more thread does all the reading, which pays when it
// has a core to itself: by default, when jobs is below UsableCores(). Input
// that is a regular file is read by position instead, in the same blocks,
// each by the thread that answers it; no thread then reads alone.
//
// Each report of an error line is reportPrefix, the line's number, ": " and
// the message.
int RunBatchBlocks(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                   bool cutWhenInputWaits, std::string_view reportPrefix = kLinePrefix);
int RunBatchBlocks(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                   bool cutWhenInputWaits, bool readerOfItsOwn,
                   std::string_view reportPrefix = kLinePrefix);

// The cores this process may run on (at least 1).
unsigned UsableCores();
