// A top-level window placed by its outer frame: inside the frame the window
// manager is thought to draw, and once more when the frame it draws differs.
#pragma once

#include "forms/desktop.h"

class Fl_Window;

class TFramePlacement {
 public:
  TFramePlacement() = default;
  ~TFramePlacement();
  TFramePlacement(const TFramePlacement&) = delete;
  TFramePlacement& operator=(const TFramePlacement&) = delete;

  // The window inside an outer frame at left, top, width x height, by the
  // frame DesktopFrameExtents tells, so that it opens in place.
  TClientRect Inside(int left, int top, int width, int height);
  // Once window shows: when the window manager's _NET_FRAME_EXTENTS for it
  // first comes and differs from the frame Inside took (it answered the
  // question too late, or not at all), the window is placed inside the same
  // outer frame by the real one, unless it was moved meanwhile. Once only:
  // the user's moves and later frame changes are the window manager's.
  void Watch(Fl_Window& window);

 private:
  static int Handle(void* event, void* self);
  // True once the window's extents are known, and acted on.
  bool Fit();
  void StopWatching();

  int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  TFrameExtents assumed_;
  TClientRect placed_;
  Fl_Window* window_ = nullptr;
  unsigned long xid_ = 0;
  bool watching_ = false;
  TFramePlacement* next_ = nullptr;
};
