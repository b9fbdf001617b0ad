// How a run answers: the one record the command line's options fill in,
// read by the answering and by the writers alike.
#pragma once

#include <string_view>

// When what is held back is written: whenever the input has nothing more
// ready (the tool's way: no answer waits while the tool does), or only as
// blocks of answers pile up and at the end (large writes only: the
// reference the first one's cost is measured by).
enum class TBatchFlushing { WhenInputWouldWait, AtEndOnly };

// Each field one of the tool's options; a new option is one more field here
// and one more row of the option table.
struct TBatchSettings {
  unsigned Jobs = 1;  // how many workers answer at once
  TBatchFlushing Flushing = TBatchFlushing::WhenInputWouldWait;
  bool Exact = false;                // the exact second opinion beside each answer
  bool Distance = false;             // the distance and the closest points after the answer
  std::string_view Format = "text";  // a row of Formats()
  bool Header = true;                // the format's header row, where it has one
  // No report of each error line, nor the exact tally: standard error is
  // left to failures of the run itself. The status is the same.
  bool Quiet = false;
  // Blank lines and those whose first non-blank character is '#' get no row
  // and are no error; they are still counted in the reports' line numbers.
  bool Comments = false;
  // The decimal separator numbers are read with; '\0': the locale's, and
  // then a report of a text that is a number with the other separator says
  // which one the locale expects. Printing keeps the locale's.
  char Decimal = '\0';
};
