/*
 * Independent helpers for top-level windows: a density chosen for the screen at a point, an icon
 * built from a pixmap, and a close callback.
 */
#include "forms/top_level.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Window.H>

#include "forms/desktop.h"
#include "forms/window_icons.h"

int FittedDpi(int layoutDpi, int width, int height, int x, int y) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, x, y);
  return DpiFittingArea(std::max(DesktopDpi(), layoutDpi), layoutDpi, width, height, sw, sh);
}

void SetWindowIcon(Fl_Window& window, const char* const* xpm, Fl_Color background) {
  // The application's icons, at every size, stand before a window's one.
  if (!xpm || HasDefaultWindowIcons()) return;
  const Fl_Pixmap picture(xpm);
  const Fl_RGB_Image icon(&picture, background);
  window.icon(&icon);  // FLTK keeps a copy
}

void HideUnlessEscape(Fl_Widget* window, void*) {
  // FLTK offers an unused Escape as FL_SHORTCUT before it runs this callback; the frame's button
  // comes as FL_CLOSE and passes.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  window->hide();
}
