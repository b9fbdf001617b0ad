#include "scene/fit.h"

#include <algorithm>
#include <cmath>

namespace {

long double& Axis(TPoint3& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }
long double Axis(const TPoint3& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }

}  // namespace

TPoint3 Normalised(const TFit& fit, const TPoint3& p) {
  return {std::ldexp(p.X, -fit.Exponent), std::ldexp(p.Y, -fit.Exponent),
          std::ldexp(p.Z, -fit.Exponent)};
}

TFit FitBox(std::span<const TPoint3> points) {
  TFit fit;
  long double largest = 0;
  for (const TPoint3& p : points)
    for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(Axis(p, k)));
  fit.Exponent = largest > 0 ? std::ilogb(largest) + 1 : 0;

  fit.Low = fit.High = Normalised(fit, points.front());
  for (const TPoint3& p : points) {
    const TPoint3 q = Normalised(fit, p);
    for (int k = 0; k < 3; ++k) {
      Axis(fit.Low, k) = std::min(Axis(fit.Low, k), Axis(q, k));
      Axis(fit.High, k) = std::max(Axis(fit.High, k), Axis(q, k));
    }
  }
  long double longest = 0;
  for (int k = 0; k < 3; ++k) longest = std::max(longest, Axis(fit.High, k) - Axis(fit.Low, k));
  // One point alone: a box of unit size at the origin, else half the scale.
  if (longest == 0) longest = largest > 0 ? 0.5L : 1;
  long double diagonal = 0;
  for (int k = 0; k < 3; ++k) {
    if (Axis(fit.High, k) - Axis(fit.Low, k) < longest / 8)
      Axis(fit.High, k) = Axis(fit.Low, k) + longest / 2;
    const long double side = Axis(fit.High, k) - Axis(fit.Low, k);
    Axis(fit.Centre, k) = Axis(fit.Low, k) + side / 2;
    diagonal += side * side;
  }
  fit.Radius = std::sqrt(diagonal) / 2;
  return fit;
}
