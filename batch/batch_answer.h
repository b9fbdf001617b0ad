// One batch input line answered straight into the output: the work every
// worker does for each line.
#pragma once

#include <string>
#include <string_view>

#include "batch/answer_writer.h"
#include "batch/batch_exact.h"
#include "batch/batch_line.h"
#include "numbers/decimal_separator.h"

// Splits the line at runs of blanks (spaces and tabs), a '\r' ending it
// counted as a blank, so CRLF input reads as LF input: 64 bytes at a time,
// into fields, whose texts past its Count are left as they were. The views
// point into line; kReadPastText bytes past its end must be readable.
void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields);

// Answers the line through writer, appending its row to out and, for an
// error, the error's message to message; true for an error. The line lies
// in a buffer that may be read kReadPastText bytes past its end. This is the
// one way every line of the tool is answered.
//
// With exact given, a result also gets the exact second opinion, and *exact
// its verdict; an error leaves *exact as it was. With distance, a result also
// gets AnswerDistance's record (and the exact opinion covers it too).
//
// Numbers are read with separator. With separatorHint, a text that is a
// number with the other separator gets SeparatorHint's sentence after its
// message, past what the row says.
bool AnswerBatchLineInto(std::string_view line, const TAnswerWriter& writer, std::string& out,
                         std::string& message, TExactVerdict* exact = nullptr,
                         bool distance = false, char separator = DecimalSeparator(),
                         bool separatorHint = false);
