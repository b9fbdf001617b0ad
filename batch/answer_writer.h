// The one seam from an answered line to its bytes: every output format is a
// writer of this interface, and the answering hands each line's record to
// the writer chosen, never text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/batch_settings.h"
#include "batch/line_record.h"

class TAnswerWriter {
 public:
  virtual ~TAnswerWriter() = default;
  // What goes before the first row, once a run, even for empty input.
  virtual void Start(std::string& /*out*/) const {}
  // One row for one input line, with its newline, appended to out.
  virtual void Result(const TLineRecord& record, std::string& out) const = 0;
  virtual void Error(const TLineError& error, std::string& out) const = 0;
  // Whether Result needs the exact opinion's rationals (TExactOpinion::Exact),
  // which take a slower way than its printed answer.
  virtual bool WantsExactRationals() const { return false; }
};

// A writer for a run of these settings: the parts of the record they ask
// for are the ones each row has.
using TWriterMaker = std::unique_ptr<TAnswerWriter> (*)(const TBatchSettings&);
