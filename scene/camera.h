// Where the picture is looked at from: an orthographic view turned about the
// vertical z axis and tilted up or down, with a zoom on top of the fit.
#pragma once

struct TCamera {
  double Azimuth = -120;  // degrees about z; 0 looks along +y with x to the right
  double Elevation = 30;  // degrees above the xy plane, -90 (from below) to 90 (from above)
  double Zoom = 1;        // 1: the whole scene fits the window
};

// Turned by the given degrees; the azimuth wraps round, the elevation stops
// at straight above and straight below.
TCamera Rotated(const TCamera& camera, double dAzimuth, double dElevation);

// Zoomed by factor about the centre, within limits that keep the picture
// from vanishing into a dot or a single pixel's worth of scene.
TCamera Zoomed(const TCamera& camera, double factor);
