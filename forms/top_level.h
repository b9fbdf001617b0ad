// What the program's top-level windows do alike: their density on this
// desktop, their icon, and closing only from the frame.
#pragma once

#include <FL/Enumerations.H>

class Fl_Widget;
class Fl_Window;

// The density for a width x height figure laid out at layoutDpi whose
// corner stands at (x, y): the desktop's Xft.dpi, never below layoutDpi,
// lowered as far as the figure needs to fit the screen's work area there;
// an absurd Xft.dpi would ask for a window X cannot make.
int FittedDpi(int layoutDpi, int width, int height, int x, int y);

// The icon drawn by xpm (nullptr: none), its clear parts in background;
// nothing where the application gives every window its icons.
void SetWindowIcon(Fl_Window& window, const char* const* xpm, Fl_Color background);

// The callback of a window that only its frame's close button closes: FLTK
// would also close it on an Escape that nothing used.
void HideUnlessEscape(Fl_Widget* window, void*);
