// The result lines that name a common point or a common segment.
#pragma once

#include <string>

#include "geometry.h"

// "Пересечение состоит из одной точки(x;y;z)".
std::string PointLine(const TPoint3& P);

// "Пересечение представляет отрезок с концами (..) и (..)"; a segment whose two
// ends are the same point is one point, and gets the point line.
std::string SegmentLine(const TPoint3& P, const TPoint3& Q);
