// The names a window manager shows for a window: its title and icon name.
#pragma once

class Fl_Window;

// FLTK writes a window's UTF-8 caption into WM_NAME and WM_ICON_NAME typed
// as Latin-1 STRING, which a window manager that reads only those shows as
// mojibake. This writes both again as ICCCM text (COMPOUND_TEXT for
// Cyrillic); _NET_WM_NAME keeps FLTK's UTF-8. window must be shown.
void SetWindowNames(Fl_Window& window);

// Shows window and then gives it its names.
void ShowWindow(Fl_Window& window);
