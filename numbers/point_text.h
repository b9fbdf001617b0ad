// A point's text, "(x;y;z)": the one layout every point is written in (the
// result line, the distance, the exact opinion, the view's labels), over any
// point whose coordinates are X, Y and Z.
#pragma once

#include <string>

// Put(c) writes a character of the frame, Coordinate(v) a coordinate's text.
template <class Point, class Put, class Coordinate>
[[gnu::always_inline]] inline void WritePointText(const Point& p, Put&& put,
                                                  Coordinate&& coordinate) {
  put('(');
  coordinate(p.X);
  put(';');
  coordinate(p.Y);
  put(';');
  coordinate(p.Z);
  put(')');
}

// The same as a string, text(v) giving each coordinate's.
template <class Point, class CoordinateText>
std::string PointText(const Point& p, const CoordinateText& text) {
  std::string out;
  // Appended, not "(" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
  WritePointText(
      p, [&](char c) { out += c; }, [&](const auto& v) { out += text(v); });
  return out;
}
