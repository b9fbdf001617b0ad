// The default format: the Find command's line, as the window shows it, and
// with --exact the second opinion's field after a tab.
#include <memory>

#include "batch/answer_writer.h"
#include "command/result_text.h"
#include "exact/exact_answer.h"
#include "numbers/number_text.h"

namespace {

void AppendExactField(const TExactOpinion& opinion, std::string& out) {
  switch (opinion.Verdict) {
    case TExactVerdict::Agrees: out += "Точный расчёт совпадает"; return;
    case TExactVerdict::Differs:
      out += "Точный расчёт: ";
      out += ResultLineOf(opinion.Answer, [](const TDecimalPoint& p) {
        return DecimalPointText(p, DecimalSeparator());
      });
      return;
    case TExactVerdict::NotChecked:
    case TExactVerdict::NotAsked: break;
  }
  out += "Точный расчёт не выполнен: ";
  out += opinion.Reason;
}

class TTextWriter final : public TAnswerWriter {
 public:
  void Result(const TResultRecord& record, std::string& out) const override {
    if (record.Exact == nullptr) {
      AppendResultLineAndNewline(*record.Result, out);
      return;
    }
    AppendResultLine(*record.Result, out);
    out += '\t';
    AppendExactField(*record.Exact, out);
    out += '\n';
  }
  void Error(std::string_view message, std::string& out) const override {
    out += "Ошибка: ";
    out += message;
    out += '\n';
  }
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeTextWriter(const TWriterOptions& /*options*/) {
  return std::make_unique<TTextWriter>();
}
