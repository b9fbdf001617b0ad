// Writes the stored layout of Form1 as shell assignments, for the end-to-end
// scripts to find the window and its controls where the program puts them:
// form_left, form_top, form_width, form_height, form_dpi, and for each
// control NAME_left, NAME_top, NAME_width, NAME_height (client area, at
// form_dpi); and coordinate_fields, the names of kCoordinateFields in their
// order, as a bash array.
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "window/unit1.h"

namespace {

// The row that binds kCoordinateFields[I], by its binding.
template <std::size_t I>
const char* FieldName(const TFormLayout& f) {
  for (const TControlLayout& c : f.Controls)
    if (c.Field == Published<kCoordinateFields[I]>) return c.Name;
  std::cerr << "form1_layout_sh: no row binds coordinate field " << I + 1 << '\n';
  std::exit(1);
}

template <std::size_t... I>
void WriteCoordinateFields(const TFormLayout& f, std::index_sequence<I...>) {
  std::cout << "coordinate_fields=(";
  ((std::cout << (I == 0 ? "" : " ") << FieldName<I>(f)), ...);
  std::cout << ")\n";
}

}  // namespace

int main() {
  const TFormLayout& f = Form1Layout;
  std::cout << "# Written by the build from Form1's stored layout.\n"
            << "form_left=" << f.Left << " form_top=" << f.Top << " form_width=" << f.Width
            << " form_height=" << f.Height << " form_dpi=" << f.PixelsPerInch << '\n';
  for (const TControlLayout& c : f.Controls)
    std::cout << c.Name << "_left=" << c.Left << ' ' << c.Name << "_top=" << c.Top << ' ' << c.Name
              << "_width=" << c.Width << ' ' << c.Name << "_height=" << c.Height << '\n';
  WriteCoordinateFields(f, std::make_index_sequence<kCoordinateFields.size()>());
  return 0;
}
