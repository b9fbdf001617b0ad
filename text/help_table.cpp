#include "text/help_table.h"

#include <algorithm>

#include "text/utf8.h"

std::string HelpTable(std::span<const THelpRow> rows) {
  std::size_t width = 0;
  for (const THelpRow& r : rows) width = std::max(width, Utf8Characters(r.Head));
  std::string table;
  for (const THelpRow& r : rows) {
    table += "  ";
    table += r.Head;
    table.append(width - Utf8Characters(r.Head) + 2, ' ');
    table += r.Help;
    table += '\n';
  }
  return table;
}
