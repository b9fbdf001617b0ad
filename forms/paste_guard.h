// FLTK's own paste, as the toolkit's widgets the program shows (the file
// chooser's name field) receive it: refused unless it is well-formed UTF-8
// that came in one piece, before FLTK reads a byte of it. The controls
// check their own pastes (clipboard.h).
#pragma once

// Once, after the display is open.
void GuardToolkitPastes();
