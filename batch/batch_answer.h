// One batch input line answered straight into the output: the work every
// worker does for each line.
#pragma once

#include <string>
#include <string_view>

#include "batch/batch_line.h"

// SplitBatchFields sixteen bytes at a time, into fields (whose texts past its
// Count are left as they were); kReadPastText bytes past the line's end must
// be readable.
void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields);

// Appends the line's answer and its newline to out and, for an error, its
// message to message; true for an error. The bytes are AnswerBatchLine's.
// The line lies in a buffer that may be read kReadPastText bytes past its end.
//
// With exact given, a result line also gets a tab and the exact second
// opinion (ExactOpinion), and *exact its verdict; an error line stays as it
// is and leaves *exact as it was.
bool AnswerBatchLineInto(std::string_view line, std::string& out, std::string& message,
                         TExactVerdict* exact = nullptr);
