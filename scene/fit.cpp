/*
 * Turns points into a scaled bounding box with its centre and radius. The exponent comes from a
 * first pass over the points and must be set before Normalised is called, since the second pass
 * measures the box in that scale.
 */
#include "scene/fit.h"

#include <algorithm>
#include <cmath>

TPoint3 Normalised(const TFit& fit, const TPoint3& p) {
  return {std::ldexp(p.X, -fit.Exponent), std::ldexp(p.Y, -fit.Exponent),
          std::ldexp(p.Z, -fit.Exponent)};
}

TFit FitBox(std::span<const TPoint3> points) {
  TFit fit;
  long double largest = 0;
  for (const TPoint3& p : points)
    for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(Coordinate(p, k)));
  // ilogb(5) is 2, so the exponent is 3 and 5 becomes 0.625; when every coordinate is zero ilogb
  // has no usable result, hence 0.
  fit.Exponent = largest > 0 ? std::ilogb(largest) + 1 : 0;

  fit.Low = fit.High = Normalised(fit, points.front());
  for (const TPoint3& p : points) {
    const TPoint3 q = Normalised(fit, p);
    for (int k = 0; k < 3; ++k) {
      Coordinate(fit.Low, k) = std::min(Coordinate(fit.Low, k), Coordinate(q, k));
      Coordinate(fit.High, k) = std::max(Coordinate(fit.High, k), Coordinate(q, k));
    }
  }
  long double longest = 0;
  for (int k = 0; k < 3; ++k)
    longest = std::max(longest, Coordinate(fit.High, k) - Coordinate(fit.Low, k));
  // One point alone: a box of unit size at the origin, else half the scale.
  if (longest == 0) longest = largest > 0 ? 0.5L : 1;
  long double diagonal = 0;
  for (int k = 0; k < 3; ++k) {
    // longest stays fixed while sides grow: with sides 1, 0.1 and 0, both short ones become 0.5.
    if (Coordinate(fit.High, k) - Coordinate(fit.Low, k) < longest / 8)
      Coordinate(fit.High, k) = Coordinate(fit.Low, k) + longest / 2;
    const long double side = Coordinate(fit.High, k) - Coordinate(fit.Low, k);
    Coordinate(fit.Centre, k) = Coordinate(fit.Low, k) + side / 2;
    diagonal += side * side;
  }
  fit.Radius = std::sqrt(diagonal) / 2;
  return fit;
}
