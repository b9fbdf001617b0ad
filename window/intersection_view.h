// The optional second window: the last answer drawn in 3D, beside the main
// window, which it never touches.
#pragma once

#include <memory>
#include <string>

#include "forms/layout.h"
#include "scene/picture.h"

class TViewWindow;
class Fl_Double_Window;

class TIntersectionView {
 public:
  // Builds the window beside where form stands at form_dpi, wholly on the
  // screen and clear of it, scaled to the desktop's density; it shows no
  // answer until Present.
  TIntersectionView(const TFormLayout& form, int form_dpi);
  ~TIntersectionView();
  TIntersectionView(const TIntersectionView&) = delete;
  TIntersectionView& operator=(const TIntersectionView&) = delete;

  void Show();
  // Draws picture from now on, in the default view that fits it.
  void Present(const TPicture& picture);
  // The last press ended in an arithmetic fault: the picture goes and the
  // status line says why, until the next Present.
  void Fault(const std::string& message);

  Fl_Double_Window* Handle() const noexcept;

 private:
  std::unique_ptr<TViewWindow> window_;
};
