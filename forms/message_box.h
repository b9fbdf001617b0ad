// A modal message box with one "OK" button, centred over a window.
#pragma once

#include <string>

class Fl_Window;

// Shows text under title, centred on over (on the screen when nullptr), and
// handles events until the box is closed by its button, Enter, Space,
// Escape or its frame.
void ShowMessageBox(const std::string& title, const std::string& text, Fl_Window* over);
