// Writes the stored layout of Form1 as shell assignments, for the end-to-end
// scripts to find the window and its controls where the program puts them:
// form_left, form_top, form_width, form_height, form_dpi, and for each
// control NAME_left, NAME_top, NAME_width, NAME_height (client area, at
// form_dpi).
#include <iostream>

#include "window/unit1.h"

int main() {
  const TFormLayout& f = Form1Layout;
  std::cout << "# Written by the build from Form1's stored layout.\n"
            << "form_left=" << f.Left << " form_top=" << f.Top << " form_width=" << f.Width
            << " form_height=" << f.Height << " form_dpi=" << f.PixelsPerInch << '\n';
  for (const TControlLayout& c : f.Controls)
    std::cout << c.Name << "_left=" << c.Left << ' ' << c.Name << "_top=" << c.Top << ' ' << c.Name
              << "_width=" << c.Width << ' ' << c.Name << "_height=" << c.Height << '\n';
  return 0;
}
