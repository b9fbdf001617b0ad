/*
 * Checks a printed answer line against an exact recomputation from the same coordinate texts. The
 * exact result is first rendered as a result line of its own and the two are compared as strings,
 * so changing the wording here can change verdicts. Hitting the limit of the exact arithmetic
 * gives a third verdict with its reason in words.
 */
#include "batch_exact.h"

#include "exact/exact_digits.h"
#include "exact/exact_intersection.h"
#include "find_command.h"
#include "platform/number_text.h"

namespace {

const char* const kEmptyLine = "Пересечение пусто";
// Differs from kEmptyLine only by the full stop, which makes the two unequal as strings.
const char* const kCollinearEmptyLine = "Пересечение пусто.";
const char* const kPointLineStart = "Пересечение состоит из одной точки";
const char* const kSegmentLineStart = "Пересечение представляет отрезок с концами ";
const char* const kSegmentLineJoin = " и ";

std::string ExactPointText(const TExactPoint& p) {
  const char separator = DecimalSeparator();
  return "(" + ExactToStr(p.X, separator) + ";" + ExactToStr(p.Y, separator) + ";" +
         ExactToStr(p.Z, separator) + ")";
}

std::string ExactResultLine(const TExactIntersection& r) {
  switch (r.Kind) {
    case TIntersectionKind::Point: return kPointLineStart + ExactPointText(r.P);
    case TIntersectionKind::Segment:
      return kSegmentLineStart + ExactPointText(r.P) + kSegmentLineJoin + ExactPointText(r.Q);
    case TIntersectionKind::Empty: break;
  }
  return r.Case == TIntersectionCase::Collinear ? kCollinearEmptyLine : kEmptyLine;
}

bool IsEmptyLine(const std::string& line) {
  return line == kEmptyLine || line == kCollinearEmptyLine;
}

// Only the Digits reason concerns a single coordinate, so the field is asked for and named in that
// case alone.
std::string LimitReason(const EExactLimit& e) {
  const std::string limit = ", предел " + std::to_string(kExactPlaces) + ".";
  if (e.Reason() == EExactLimit::TReason::Digits)
    return "значащих цифр в координате " + FieldName(e.Field()) + ": " +
           std::to_string(e.Amount()) + limit;
  return "числа строки занимают десятичных разрядов: " + std::to_string(e.Amount()) + limit;
}

}  // namespace

TExactOpinion ExactOpinion(const TBatchFields& fields, const std::string& line) {
  TExactOpinion opinion;
  try {
    const std::string exact = ExactResultLine(ExactIntersectTexts(fields.Texts, DecimalSeparator()));
    // Either empty wording agrees with the other: a missing full stop is not a different answer.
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
