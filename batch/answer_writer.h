// The one seam from an answered line to its bytes: every output format is a
// writer of this interface, and the answering hands each line's record to
// the writer chosen, never text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/batch_exact.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"

// What a result line is made from: the kernel's record and, when asked for,
// the distance beside it and the exact opinion on it.
struct TResultRecord {
  const TIntersection* Result = nullptr;
  const TExactOpinion* Exact = nullptr;  // null unless the fields of --exact are written
  // With --distance: AnswerDistance's record, or null and the message of the
  // fault that stopped it.
  bool DistanceAsked = false;
  const TSegmentDistance* Distance = nullptr;
  std::string_view DistanceFault;
};

// The record of an answer alone, or with its exact opinion.
inline TResultRecord RecordOf(const TIntersection& result, const TExactOpinion* exact = nullptr) {
  TResultRecord record;
  record.Result = &result;
  record.Exact = exact;
  return record;
}

// What a writer is asked to write beside the answer, for the whole run.
struct TWriterOptions {
  bool Exact = false;
  bool Header = true;  // a header row before the first, where the format has one
  bool Distance = false;
};

class TAnswerWriter {
 public:
  virtual ~TAnswerWriter() = default;
  // What goes before the first row, once a run, even for empty input.
  virtual void Start(std::string& /*out*/) const {}
  // One row for one input line, with its newline, appended to out.
  virtual void Result(const TResultRecord& record, std::string& out) const = 0;
  virtual void Error(std::string_view message, std::string& out) const = 0;
  // Whether Result needs the exact opinion's rationals (TExactOpinion::Exact),
  // which take a slower way than its printed answer.
  virtual bool WantsExactRationals() const { return false; }
};

using TWriterMaker = std::unique_ptr<TAnswerWriter> (*)(const TWriterOptions&);
