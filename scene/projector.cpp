#include "scene/projector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TProjector::TProjector(const TFit& fit, const TCamera& camera, int width, int height, int margin)
    : fit_(fit) {
  const long double degree = std::numbers::pi_v<long double> / 180;
  const long double a = camera.Azimuth * degree, e = camera.Elevation * degree;
  // Screen right and screen up; right x up points toward the viewer, so the
  // picture is never a mirror image.
  right_ = {std::cos(a), -std::sin(a), 0};
  up_ = {std::sin(a) * std::sin(e), std::cos(a) * std::sin(e), std::cos(e)};
  const int room = std::max(1, std::min(width, height) / 2 - margin);
  scale_ = camera.Zoom * room / fit.Radius;
  centreX_ = width / 2.0L;
  centreY_ = height / 2.0L;
}

TScreenPoint TProjector::ProjectNormalised(const TPoint3& q) const {
  const long double x = q.X - fit_.Centre.X, y = q.Y - fit_.Centre.Y, z = q.Z - fit_.Centre.Z;
  const long double across = x * right_.X + y * right_.Y + z * right_.Z;
  const long double upward = x * up_.X + y * up_.Y + z * up_.Z;
  return {centreX_ + scale_ * across, centreY_ - scale_ * upward};
}
