#include "command/result_text.h"

#include "numbers/number_text.h"

std::string PointToText(const TPoint3& p) {
  std::string text = "(";
  text += FloatToStr(p.X);
  text += ';';
  text += FloatToStr(p.Y);
  text += ';';
  text += FloatToStr(p.Z);
  text += ')';
  return text;
}

std::string PointLine(const TPoint3& P) { return kPointLineStart + PointToText(P); }

std::string SegmentLine(const TPoint3& P, const TPoint3& Q) {
  return kSegmentLineStart + PointToText(P) + kSegmentLineJoin + PointToText(Q);
}

std::string ResultLine(const TIntersection& result) {
  return ResultLineOf(result, [](const TPoint3& p) { return PointToText(p); });
}
