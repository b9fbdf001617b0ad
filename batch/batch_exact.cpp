#include "batch/batch_exact.h"

#include "command/find_command.h"
#include "command/result_text.h"
#include "exact/exact_answer.h"
#include "exact/exact_intersection.h"
#include "numbers/number_text.h"

namespace {

bool IsEmptyLine(std::string_view line) {
  return line == kEmptyLine || line == kCollinearEmptyLine;
}

std::string LimitReason(const EExactLimit& e) {
  const std::string limit = ", предел " + std::to_string(kExactPlaces) + ".";
  if (e.Reason() == EExactLimit::TReason::Digits)
    return "значащих цифр в координате " + FieldName(e.Field()) + ": " +
           std::to_string(e.Amount()) + limit;
  return "числа строки занимают десятичных разрядов: " + std::to_string(e.Amount()) + limit;
}

}  // namespace

TExactOpinion ExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           std::string_view line) {
  TExactOpinion opinion;
  try {
    const char separator = DecimalSeparator();
    const std::string exact =
        ResultLineOf(ExactAnswer(fields.Texts, separator, S1, S2),
                     [separator](const TDecimalPoint& p) { return DecimalPointText(p, separator); });
    if (exact == line || (IsEmptyLine(exact) && IsEmptyLine(line))) {
      opinion.Verdict = TExactVerdict::Agrees;
      opinion.Field = "Точный расчёт совпадает";
    } else {
      opinion.Verdict = TExactVerdict::Differs;
      opinion.Field = "Точный расчёт: " + exact;
    }
  } catch (const EExactLimit& e) {
    opinion.Verdict = TExactVerdict::NotChecked;
    opinion.Field = "Точный расчёт не выполнен: " + LimitReason(e);
  }
  return opinion;
}
