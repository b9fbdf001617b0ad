/*
 * Turns twelve coordinate texts into two segments and writes the wording of their intersection
 * into a result box. A field number from 0 to 11 ties reading to error reporting: it picks both
 * the coordinate to store and the words that name it. ReadSegments has to succeed before
 * WriteIntersection has segments to work on.
 */
#include "find_command.h"

#include <array>

#include "kernel/crossing.h"
#include "kernel/overlap.h"
#include "kernel/relations.h"
#include "kernel/result_lines.h"
#include "platform/quoted_text.h"

namespace {

// Skew lines, distinct parallel lines, and lines that meet outside a segment.
const char* const kEmptyLine = "Пересечение пусто";

std::string FieldMessage(const EConvertError& cause, int field) {
  const std::string name = FieldName(field);
  switch (cause.Reason()) {
    case EConvertError::TReason::Empty:
      return "Не задана координата " + name + ": поле пустое.";
    case EConvertError::TReason::OutOfRange:
      return "Координата " + name + ": число " + QuotedText(cause.Text()) +
             " слишком велико по модулю.";
    case EConvertError::TReason::NotANumber:
      break;
  }
  return "Координата " + name + ": " + QuotedText(cause.Text()) + " не является числом.";
}

// The number is taken apart as segment, end and axis. Field 10 is not below 6, so Seg2; 10 % 6 =
// 4, so its end B; 10 % 3 = 1, so Y.
Extended& Coordinate(TSegment3& Seg1, TSegment3& Seg2, int field) {
  TSegment3& seg = field < 6 ? Seg1 : Seg2;
  TPoint3& end = field % 6 < 3 ? seg.A : seg.B;
  switch (field % 3) {
    case 0: return end.X;
    case 1: return end.Y;
    default: return end.Z;
  }
}

}  // namespace

// Must number the fields as Coordinate does, and takes 0 to 11 only, as the indexes are not
// checked. Field 10 gives axis 1 and end 10 / 3 = 3.
std::string FieldName(int field) {
  static const std::array<const char*, 3> axes = {"x", "y", "z"};
  static const std::array<const char*, 4> ends = {"начала первого отрезка", "конца первого отрезка",
                                                  "начала второго отрезка", "конца второго отрезка"};
  return std::string(axes[static_cast<size_t>(field % 3)]) + " " +
         ends[static_cast<size_t>(field / 3)];
}

EFieldConvertError::EFieldConvertError(const EConvertError& cause, int field)
    : EConvertError(cause.Reason(), cause.Text(), FieldMessage(cause, field)), field_(field) {}

void ReadSegments(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2) {
  for (int field = 0; field < 12; ++field) {
    try {
      Coordinate(Seg1, Seg2, field) = StrToFloat(texts.Text(field));
    } catch (const EConvertError& e) {
      // The first bad field ends the reading; coordinates before it are already overwritten.
      throw EFieldConvertError(e, field);
    }
  }
}

void WriteIntersection(const TSegment3& Seg1, const TSegment3& Seg2, TResultBox& box) {
  box.Clear();
  // Collinear first: a collinear pair is also coplanar and parallel.
  if (AreCollinear(Seg1, Seg2)) {
    CollinearOverlap(Seg1, Seg2, box);
  } else if (!AreCoplanar(Seg1, Seg2)) {
    box.Add(kEmptyLine);
  } else if (AreCrossing(Seg1, Seg2)) {
    const TCrossing crossing = LocateCrossing(Seg1, Seg2);
    // The lines cross, but their common point may still lie outside a segment.
    box.Add(crossing.OnBothSegments ? PointLine(crossing.Point) : kEmptyLine);
  } else {
    box.Add(kEmptyLine);  // distinct parallel lines
  }
}
