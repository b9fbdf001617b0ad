#include "command/find_command.h"

#include <array>

#include "command/result_text.h"
#include "kernel/intersection.h"

namespace {

std::string FieldMessage(const EConvertError& cause, int field) {
  const std::string name = FieldName(field);
  switch (cause.Reason()) {
    case EConvertError::TReason::Empty:
      return "Не задана координата " + name + ": поле пустое.";
    case EConvertError::TReason::OutOfRange:
      return "Координата " + name + ": число «" + cause.Text() +
             "» слишком велико по модулю.";
    case EConvertError::TReason::NotANumber:
      break;
  }
  return "Координата " + name + ": «" + cause.Text() + "» не является числом.";
}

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
      throw EFieldConvertError(e, field);
    }
  }
}

TIntersection WriteIntersection(const TSegment3& Seg1, const TSegment3& Seg2, TResultBox& box) {
  box.Clear();
  const TIntersection found = Intersect(Seg1, Seg2);
  box.Add(ResultLine(found));
  return found;
}
