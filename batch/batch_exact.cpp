#include "batch/batch_exact.h"

#include "command/find_command.h"
#include "command/result_text.h"
#include "exact/exact_digits.h"
#include "exact/exact_intersection.h"
#include "numbers/number_text.h"

namespace {

std::string ExactPointText(const TExactPoint& p) {
  const char separator = DecimalSeparator();
  // Appended, not "(" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
  std::string text = "(";
  text += ExactToStr(p.X, separator);
  text += ';';
  text += ExactToStr(p.Y, separator);
  text += ';';
  text += ExactToStr(p.Z, separator);
  text += ')';
  return text;
}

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

TExactOpinion ExactOpinion(const TBatchFields& fields, std::string_view line) {
  TExactOpinion opinion;
  try {
    const std::string exact =
        ResultLineOf(ExactIntersectTexts(fields.Texts, DecimalSeparator()), ExactPointText);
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
