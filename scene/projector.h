// From the fitted box to window pixels: an orthographic projection whose
// scale fits the box's bounding sphere, so turning the view never changes it.
#pragma once

#include "scene/camera.h"
#include "scene/fit.h"

// A place in the window in pixels, x to the right and y downward; it may lie
// far outside the window.
struct TScreenPoint {
  long double X = 0;
  long double Y = 0;
};

class TProjector {
 public:
  // margin: pixels kept free on every side of the fitted sphere at zoom 1.
  TProjector(const TFit& fit, const TCamera& camera, int width, int height, int margin);

  TScreenPoint Project(const TPoint3& world) const {
    return ProjectNormalised(Normalised(fit_, world));
  }
  TScreenPoint ProjectNormalised(const TPoint3& q) const;

  const TFit& Fit() const noexcept { return fit_; }

 private:
  TFit fit_;
  TPoint3 right_, up_;
  long double scale_;
  long double centreX_, centreY_;
};
