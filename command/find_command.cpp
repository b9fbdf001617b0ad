/*
 * Turns twelve coordinate texts into two segments, then the segments into one result line. Reading
 * stops at the first text that does not convert and hands back its field number, its text and the
 * reason, from which the message functions build the wording. A single numbering of the fields, 0
 * to 11, picks both the place a value is stored and the name a message gives it, so the two
 * mappings must change together.
 */
#include "command/find_command.h"

#include <array>
#include <string>

#include "command/result_text.h"
#include "kernel/intersection.h"
#include "numbers/number_text.h"
#include "numbers/quoted_text.h"
#include "numbers/separator_hint.h"

namespace {

// Field 10, for example, is not below 6, so Seg2; 10 % 6 = 4 gives end B; 10 % 3 = 1 gives Y.
Extended& Coordinate(TSegment3& Seg1, TSegment3& Seg2, int field) {
  TSegment3& seg = field < 6 ? Seg1 : Seg2;
  TPoint3& end = field % 6 < 3 ? seg.A : seg.B;
  switch (field % 3) {
    case 0: return end.X;
    case 1: return end.Y;
    default: return end.Z;
  }
}

// field must be 0..11, as neither array index is checked. Field 10 gives axes[1] and ends[3].
void AppendFieldName(int field, std::string& out) {
  static const std::array<const char*, 3> axes = {"x", "y", "z"};
  static const std::array<const char*, 4> ends = {"начала первого отрезка", "конца первого отрезка",
                                                  "начала второго отрезка",
                                                  "конца второго отрезка"};
  out += axes[static_cast<size_t>(field % 3)];
  out += ' ';
  out += ends[static_cast<size_t>(field / 3)];
}

}  // namespace

std::string FieldName(int field) {
  std::string name;
  AppendFieldName(field, name);
  return name;
}

// field is used only when digits is true.
std::string ExactLimitReason(bool digits, int field, long long amount, long long limit) {
  std::string why = digits ? "значащих цифр в координате " + FieldName(field) + ": "
                           : "числа строки занимают десятичных разрядов: ";
  return why + std::to_string(amount) + ", предел " + std::to_string(limit) + ".";
}

std::string FieldConvertMessage(EConvertError::TReason reason, std::string_view text, int field) {
  std::string message;
  AppendFieldConvertMessage(reason, text, field, message);
  return message;
}

void AppendFieldConvertMessage(EConvertError::TReason reason, std::string_view text, int field,
                               std::string& out) {
  switch (reason) {
    case EConvertError::TReason::Empty:
      out += "Не задана координата ";
      AppendFieldName(field, out);
      out += ": поле пустое.";
      return;
    case EConvertError::TReason::OutOfRange:
      out += "Координата ";
      AppendFieldName(field, out);
      out += ": число ";
      AppendQuotedText(text, out);
      out += " слишком велико по модулю.";
      return;
    // Leaves the switch for the general wording below it.
    case EConvertError::TReason::NotANumber: break;
  }
  out += "Координата ";
  AppendFieldName(field, out);
  out += ": ";
  AppendQuotedText(text, out);
  out += " не является числом.";
}

// The separator hint is added here, after the message, so FieldConvertMessage alone returns the
// text without it.
EFieldConvertError::EFieldConvertError(const EConvertError& cause, int field)
    : EConvertError(cause.Reason(), cause.Text(),
                    FieldConvertMessage(cause.Reason(), cause.Text(), field) +
                        SeparatorHint(cause.Text(), DecimalSeparator())),
      field_(field) {}

bool TryReadSegments(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2,
                     TReadFailure& failure) {
  for (int field = 0; field < 12; ++field) {
    std::string text = texts.Text(field);
    Extended value;
    if (!TryStrToFloat(text, DecimalSeparator(), value, failure.Reason)) {
      failure.Field = field;
      failure.Text = std::move(text);
      return false;
    }
    // Reached only after a successful conversion, so the failing coordinate and those after it
    // keep their old values.
    Coordinate(Seg1, Seg2, field) = value;
  }
  return true;
}

void ReadSegments(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2) {
  if (TReadFailure failure; !TryReadSegments(texts, Seg1, Seg2, failure))
    throw EFieldConvertError(EConvertError(failure.Reason, failure.Text), failure.Field);
}

TIntersection WriteIntersection(const TSegment3& Seg1, const TSegment3& Seg2, TResultBox& box) {
  // Cleared before the arithmetic, so that if Intersect raises, no earlier answer stays in the
  // box.
  box.Clear();
  const TIntersection found = Intersect(Seg1, Seg2);
  box.Add(ResultLine(found));
  return found;
}
