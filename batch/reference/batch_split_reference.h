// The straightforward split of a batch line, byte by byte, that the tool's
// chunked one (SplitBatchFieldsInBuffer) is checked against.
#pragma once

#include <string_view>

#include "batch/batch_line.h"

// Splits at runs of blanks (spaces and tabs); a '\r' ending the line counts as
// a blank, so CRLF input reads as LF input. The views point into line.
TBatchFields SplitBatchFields(std::string_view line);
