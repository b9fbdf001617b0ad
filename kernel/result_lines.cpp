/*
 * Puts the text of PointToText behind fixed wording.
 */
#include "result_lines.h"

std::string PointLine(const TPoint3& P) { return "Пересечение состоит из одной точки" + PointToText(P); }

std::string SegmentLine(const TPoint3& P, const TPoint3& Q) {
  // Compared by value: ends differing only as 0 and -0 give P's line.
  if (P.X == Q.X && P.Y == Q.Y && P.Z == Q.Z) return PointLine(P);
  return "Пересечение представляет отрезок с концами " + PointToText(P) + " и " + PointToText(Q);
}
