// The table of a program's --help: a row an option (or a format), its names
// and then its help, the helps lined up in one column. Both programs lay
// their tables out by this, so the two look alike.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct THelpRow {
  std::string Head;  // the names, as the user types them
  std::string_view Help;
};

// Each row as "  Head  Help\n", every Help two blanks past the widest Head,
// counted in characters: the names of values may be Russian.
std::string HelpTable(std::span<const THelpRow> rows);
