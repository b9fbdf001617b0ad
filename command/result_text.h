// Every result line of the Find command, made from the kernel's record.
#pragma once

#include <string>

#include "kernel/geometry.h"
#include "kernel/intersection.h"

// The two empty lines are different texts on purpose, and both are kept to
// the character: a collinear pair whose segments lie apart on their common
// line gets the one with the full stop; skew lines, distinct parallel lines
// and lines that meet outside a segment get the one without.
inline constexpr const char* kCollinearEmptyLine = "Пересечение пусто.";
inline constexpr const char* kEmptyLine = "Пересечение пусто";

// Followed directly by the point text.
inline constexpr const char* kPointLineStart = "Пересечение состоит из одной точки";
// Followed by the two point texts joined by kSegmentLineJoin.
inline constexpr const char* kSegmentLineStart = "Пересечение представляет отрезок с концами ";
inline constexpr const char* kSegmentLineJoin = " и ";

// "(x;y;z)", each coordinate by FloatToStr with the current decimal separator.
std::string PointToText(const TPoint3& p);

// The one line for the record: its empty line by its case, the point line for
// P, or the segment line from P to Q.
std::string ResultLine(const TIntersection& result);

// ResultLine(result) appended to out in one append.
void AppendResultLine(const TIntersection& result, std::string& out);
// The same followed by a newline, still in one append.
void AppendResultLineAndNewline(const TIntersection& result, std::string& out);

// ResultLine's wording for the record over any point type, each point written
// by pointText: the exact decision's answer reads like the kernel's.
template <class Point, class PointText>
std::string ResultLineOf(const TIntersectionOf<Point>& result, const PointText& pointText) {
  switch (result.Kind) {
    case TIntersectionKind::Point: return kPointLineStart + pointText(result.P);
    case TIntersectionKind::Segment:
      return kSegmentLineStart + pointText(result.P) + kSegmentLineJoin + pointText(result.Q);
    case TIntersectionKind::Empty: break;
  }
  return result.Case == TIntersectionCase::Collinear ? kCollinearEmptyLine : kEmptyLine;
}
