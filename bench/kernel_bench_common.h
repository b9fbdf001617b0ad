// What both sides of the kernel benchmark share; free of the kernel's and of
// CGAL's headers, so the CGAL translation unit (built with CGAL's
// -frounding-math) compiles none of the kernel's inline arithmetic.
#pragma once

#include <array>

enum class TShape { Empty, Point, Segment };

inline const char* ShapeName(TShape shape) {
  switch (shape) {
    case TShape::Empty: return "empty";
    case TShape::Point: return "point";
    case TShape::Segment: break;
  }
  return "segment";
}

// x, y, z of A1, B1, A2, B2.
using TDoublePair = std::array<double, 12>;
