/*
 * Formats a point as (x;y;z), without spaces, each number through FloatToStr.
 */
#include "geometry.h"
#include "platform/number_text.h"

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
