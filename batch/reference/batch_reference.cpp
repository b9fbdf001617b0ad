#include "batch/reference/batch_reference.h"

#include <stdexcept>

#include "batch/batch_formats.h"
#include "batch/batch_line.h"
#include "batch/reference/batch_split_reference.h"
#include "command/find_command.h"
#include "kernel/reference/segment_distance_step_by_step.h"
#include "numbers/faults.h"

namespace {

// Keeps a reference to the fields, whose texts are themselves views into the line, so both must
// outlive it.
class TFieldTexts : public TCoordinateTexts {
 public:
  explicit TFieldTexts(const TBatchFields& fields) : fields_(fields) {}
  std::string Text(int index) const override {
    return std::string(fields_.Texts[static_cast<size_t>(index)]);
  }

 private:
  const TBatchFields& fields_;
};

// The Find command leaves exactly one line in a box that works; keeping the
// last one and counting them lets a broken promise show instead of hiding.
class TOneLineBox : public TResultBox {
 public:
  void Add(const std::string& line) override {
    line_ = line;
    ++count_;
  }
  void Clear() override {
    line_.clear();
    count_ = 0;
  }
  const std::string& Line() const {
    if (count_ != 1) throw std::logic_error("the Find command left other than one line");
    return line_;
  }

 private:
  std::string line_;
  int count_ = 0;
};

// The fault whose exception e is; the message the tool gives for it is then
// its what().
TFault FaultOf(const EMathError& e) {
  if (dynamic_cast<const EOverflow*>(&e) != nullptr) return TFault::Overflow;
  if (dynamic_cast<const EZeroDivide*>(&e) != nullptr) return TFault::ZeroDivide;
  if (dynamic_cast<const EInvalidOp*>(&e) != nullptr) return TFault::InvalidOp;
  throw std::logic_error("a fault of no known kind");
}

TBatchAnswer ErrorAnswer(TLineErrorCode code, int field, std::string message, std::string report) {
  TBatchAnswer answer;
  answer.IsError = true;
  answer.Code = code;
  answer.Field = field;
  answer.Line = "Ошибка: " + message;
  answer.Message = std::move(message);
  answer.Report = std::move(report);
  return answer;
}

TBatchAnswer ErrorAnswer(TLineErrorCode code, int field, const std::string& message) {
  return ErrorAnswer(code, field, message, message);
}

}  // namespace

TBatchAnswer AnswerBatchLine(std::string_view line, const TBatchSettings& settings) {
  const TBatchFields fields = SplitBatchFields(line);
  if (fields.Count != fields.Texts.size())
    return ErrorAnswer(FieldCountCode(fields.Count), 0, FieldCountMessage(fields.Count));
  TSegment3 Seg1;
  TSegment3 Seg2;
  if (TReadFailure failure; !TryReadSegments(TFieldTexts(fields), Seg1, Seg2, failure))
    return ErrorAnswer(
        ConvertCode(failure.Reason), failure.Field + 1,
        FieldConvertMessage(failure.Reason, failure.Text, failure.Field),
        EFieldConvertError(EConvertError(failure.Reason, failure.Text), failure.Field).what());
  TBatchAnswer answer;
  TLineRecord& record = answer.Record;
  try {
    TOneLineBox box;
    record.Intersection = WriteIntersection(Seg1, Seg2, box);
    answer.Line = box.Line();
  } catch (const EMathError& e) {
    return ErrorAnswer(FaultCode(FaultOf(e)), 0, e.what());
  }
  if (settings.Distance) {
    TDistanceAnswer& distance = record.Distance.emplace();
    try {
      distance.Value = SegmentDistanceStepByStep(Seg1, Seg2);
      distance.BeyondAnswer = DistanceBeyondAnswer(Seg1, Seg2, record.Intersection, distance.Value);
    } catch (const EMathError& e) {
      distance.Value = {};
      distance.Fault = FaultOf(e);
    }
  }
  if (settings.Exact) {
    // With the rationals: every format's fields, and the printed answer
    // rounded from them, which the tool's faster way must match.
    record.Exact.emplace(ExactOpinion(fields, Seg1, Seg2, record.Intersection, true,
                                      record.Distance ? &*record.Distance : nullptr));
    answer.Exact = record.Exact->Verdict;
    // The text row's second field, as the tool's text format words it.
    std::string row = WriteBatchAnswer(answer, *FindFormat("text")->Make(settings));
    row.pop_back();
    answer.Line = row;
  }
  return answer;
}

std::string WriteBatchAnswer(const TBatchAnswer& answer, const TAnswerWriter& writer) {
  std::string row;
  if (answer.IsError)
    writer.Error({answer.Code, answer.Field, answer.Message}, row);
  else
    writer.Result(answer.Record, row);
  return row;
}
