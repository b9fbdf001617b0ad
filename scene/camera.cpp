/*
 * Each function changes a copy and returns it, leaving the caller's camera as it was.
 */
#include "scene/camera.h"

#include <algorithm>
#include <cmath>

TCamera Rotated(const TCamera& camera, double dAzimuth, double dElevation) {
  TCamera c = camera;
  // The result lies within -180..180: 170 + 20 becomes -170.
  c.Azimuth = std::remainder(c.Azimuth + dAzimuth, 360.0);
  c.Elevation = std::clamp(c.Elevation + dElevation, -90.0, 90.0);
  return c;
}

TCamera Zoomed(const TCamera& camera, double factor) {
  TCamera c = camera;
  c.Zoom = std::clamp(c.Zoom * factor, 1.0 / 16, 1e6);
  return c;
}
