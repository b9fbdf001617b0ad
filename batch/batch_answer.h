// One batch input line answered straight into the output: the work every
// worker does for each line.
#pragma once

#include <string>
#include <string_view>

#include "batch/answer_writer.h"
#include "batch/batch_exact.h"
#include "batch/batch_line.h"
#include "batch/batch_settings.h"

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
// A result's record has the parts settings ask for: with Exact the exact
// second opinion, whose verdict goes to *verdict where given; with Distance
// SegmentDistance's record, whether it agrees with the answer (and the exact
// opinion covers it too). Numbers are read with settings' Decimal; with the
// locale's, the message of a text that is a number with the other separator
// gets SeparatorHint's sentence, past what the row says.
// The record of a line whose twelve texts were read into S1 and S2: the
// answer and the parts asked for (the distance, its agreement with the
// answer, and the exact opinion on fields, with its rationals where
// rationals). A fault of the answer leaves fault set and the record's other
// parts unformed. The exact opinion reads the texts with separator.
TLineRecord AnswerReadLine(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           bool distance, bool exact, bool rationals, char separator,
                           TFault& fault);

bool AnswerBatchLineInto(std::string_view line, const TBatchSettings& settings,
                         const TAnswerWriter& writer, std::string& out, std::string& message,
                         TExactVerdict* verdict = nullptr);
