// The optional second window: the last answer drawn in 3D, beside the main
// window, which it never touches.
#pragma once

#include <memory>
#include <string>

#include "forms/frame_placement.h"
#include "forms/layout.h"
#include "scene/picture.h"

class TViewWindow;
class Fl_Double_Window;
class Fl_Window;
class TForm;

class TIntersectionView {
 public:
  // Builds the window beside where form stands at formDpi, wholly on the
  // screen and clear of it, scaled to the desktop's density; it shows no
  // answer until Present.
  TIntersectionView(const TFormLayout& form, int formDpi);
  ~TIntersectionView();
  TIntersectionView(const TIntersectionView&) = delete;
  TIntersectionView& operator=(const TIntersectionView&) = delete;

  void Show();
  // Where the screen leaves no room beside main and the view stands over it,
  // the view is kept above main once main shows (a window manager keeps it
  // there as main's transient), so that main never hides it.
  void StayAbove(const TForm& main);
  // Draws picture from now on, in the default view that fits it.
  void Present(const TPicture& picture);
  // The last press ended in an arithmetic fault: the picture goes and the
  // status line says why, until the next Present.
  void Fault(const std::string& message);

  Fl_Double_Window* Handle() const noexcept;

 private:
  static void KeepAbove(void* view);
  static int Restacked(void* event, void* view);

  TFramePlacement placement_;
  std::unique_ptr<TViewWindow> window_;
  bool overMain_ = false;
  Fl_Window* main_ = nullptr;
};
