// The table of a program's --help: a row an option (or a format), its names
// and then its help, the helps lined up in one column. Both programs lay
// their tables out by this, so the two look alike.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct THelpRow {
  std::string Head;  // the names, as the user types them
  std::string_view Help;
};

// How wide a help's lines may be, in characters.
inline constexpr std::size_t kHelpWidth = 80;

// Each row as "  Head  Help\n", every Help two blanks past the widest Head,
// counted in characters: the names of values may be Russian. A Help too long
// for kHelpWidth is broken at blanks, its further lines in the same column.
std::string HelpTable(std::span<const THelpRow> rows);
