/*
 * Converts a window's caption through Xlib and overwrites the names FLTK set in show().
 */
#include "forms/window_names.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

void SetWindowNames(Fl_Window& window) {
  if (!window.shown() || window.parent()) return;
  char* caption = const_cast<char*>(window.label() ? window.label() : "");
  XTextProperty name{};
  // STRING where Latin-1 holds the caption, COMPOUND_TEXT otherwise.
  if (Xutf8TextListToTextProperty(fl_display, &caption, 1, XStdICCTextStyle, &name) < Success)
    return;  // FLTK's names stay
  // A positive result, the number of characters that could not be converted, still comes here with
  // a usable name.
  XSetWMName(fl_display, fl_xid(&window), &name);
  XSetWMIconName(fl_display, fl_xid(&window), &name);
  XFree(name.value);
}

void ShowWindow(Fl_Window& window) {
  window.show();
  SetWindowNames(window);
}
