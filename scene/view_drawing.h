// The view's whole picture for one window size as shapes: the axes with
// their ticks, the picture's strokes and marks, then the legend, the status
// lines and the labels, each label on a patch of the paper so that no line
// under it makes it misread.
#pragma once

#include <functional>
#include <string>

#include "scene/camera.h"
#include "scene/drawing.h"
#include "scene/fit.h"
#include "scene/picture.h"

struct TViewScene {
  const TPicture* Picture = nullptr;  // none: the prompt to press «Найти», or Fault
  std::string Fault;                  // not empty: why the last press gave no answer
  TFit Fit;
  TCamera Camera;
};

// scale turns a length of the picture's design, in pixels at 96 per inch,
// into the drawing's pixels.
TDrawing DrawView(const TViewScene& scene, int width, int height,
                  const std::function<int(int)>& scale, const TTextMetrics& metrics);

// The default view of picture on its own, as the window first shows it.
TDrawing DrawPicture(const TPicture& picture, int width, int height, const TTextMetrics& metrics);
