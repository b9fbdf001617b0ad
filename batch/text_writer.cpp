// The default format: the Find command's line, as the window shows it; with
// --distance the distance's field after a tab, and with --exact the second
// opinion's field after another.
#include <memory>

#include "batch/answer_writer.h"
#include "command/distance_text.h"
#include "command/result_text.h"
#include "exact/exact_answer.h"
#include "exact/exact_digits.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"
#include "numbers/point_text.h"

namespace {

// After a distance beyond its bound beside an answer that says the segments
// meet: the distance is the one to trust.
constexpr std::string_view kDistanceBeyondAnswer =
    " (не сходится с ответом: отрезки не пересекаются)";

std::string ExactPointText(const TExactPoint& p) {
  const char separator = DecimalSeparator();
  return PointText(p, [separator](const mpq_class& v) { return ExactToStr(v, separator); });
}

void AppendDistanceField(const TLineRecord& record, std::string& out) {
  out += '\t';
  const TDistanceAnswer& distance = *record.Distance;
  if (distance.Fault == TFault::None) {
    out += DistanceText(distance.Value, record.Intersection);
    if (distance.BeyondAnswer) out += kDistanceBeyondAnswer;
    return;
  }
  out += kDistanceFault;
  out += FaultMessage(distance.Fault);
}

// Agreement is stated without numbers, since the row's first field already shows them. A
// difference prints the exact answer in full, and the remaining verdicts give the reason.
void AppendExactField(const TExactOpinion& opinion, std::string& out) {
  switch (opinion.Verdict) {
    case TExactVerdict::Agrees: out += "Точный расчёт совпадает"; return;
    case TExactVerdict::Differs:
      out += "Точный расчёт: ";
      // Opinion.Answer holds decimal points, so the result line's wording is reused with a
      // function that prints such a point.
      out += ResultLineOf(opinion.Answer, [](const TDecimalPoint& p) {
        return DecimalPointText(p, DecimalSeparator());
      });
      // Present only when the opinion carries an exact distance; it continues the same field, with
      // no tab.
      if (opinion.Distance) {
        const TExactDistance& d = *opinion.Distance;
        out += kExactDistanceJoin;
        out += DistancePhrase(ExactRootToStr(d.Square, DecimalSeparator()), ExactPointText(d.P),
                              ExactPointText(d.Q));
      }
      return;
    case TExactVerdict::NotChecked:
    case TExactVerdict::NotAsked: break;
  }
  out += "Точный расчёт не выполнен: ";
  out += opinion.Reason;
}

class TTextWriter final : public TAnswerWriter {
 public:
  void Result(const TLineRecord& record, std::string& out) const override {
    if (!record.Exact && !record.Distance) {
      AppendResultLineAndNewline(record.Intersection, out);
      return;
    }
    AppendResultLine(record.Intersection, out);
    if (record.Distance) AppendDistanceField(record, out);
    if (record.Exact) {
      out += '\t';
      AppendExactField(*record.Exact, out);
    }
    out += '\n';
  }
  void Error(const TLineError& error, std::string& out) const override {
    out += "Ошибка: ";
    out += error.Message;
    out += '\n';
  }
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeTextWriter(const TBatchSettings& /*settings*/) {
  return std::make_unique<TTextWriter>();
}
