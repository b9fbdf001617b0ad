// The optional second window: the last answer drawn in 3D, beside the main
// window, which it never touches.
#pragma once

#include <memory>

#include "scene/picture.h"

class TViewWindow;
class Fl_Double_Window;

class TIntersectionView {
 public:
  // Builds the window beside the main window's place, scaled to the
  // desktop's density; it shows no answer until Present.
  TIntersectionView();
  ~TIntersectionView();
  TIntersectionView(const TIntersectionView&) = delete;
  TIntersectionView& operator=(const TIntersectionView&) = delete;

  void Show();
  // Draws picture from now on, in the default view that fits it.
  void Present(const TPicture& picture);

  Fl_Double_Window* Handle() const noexcept;

 private:
  std::unique_ptr<TViewWindow> window_;
};
