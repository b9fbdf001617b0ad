/*
 * Lays out the help rows in two passes: the first finds the widest Head in characters, the second
 * pads each Head to that width and has its Help wrapped onto the end of the same string.
 */
#include "text/help_table.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

// help's words after the column, a line end before each that would reach
// past kHelpWidth (but the first on its line).
void AppendWrapped(std::string_view help, std::size_t column, std::string& table) {
  std::size_t at = column;
  bool lineStart = true;
  while (!help.empty()) {
    const std::size_t blank = std::min(help.find(' '), help.size());
    const std::string_view word = help.substr(0, blank);
    help.remove_prefix(std::min(blank + 1, help.size()));
    const std::size_t width = Utf8Characters(word);
    // With at at 73, a word of 6 ends exactly at 80 and stays, while one of 7 moves down. A word
    // too wide for a whole line is not split.
    if (!lineStart && at + 1 + width > kHelpWidth) {
      table += '\n';
      table.append(column, ' ');
      at = column;
      lineStart = true;
    }
    if (!lineStart) {
      table += ' ';
      ++at;
    }
    table += word;
    at += width;
    lineStart = false;
  }
}

}  // namespace

std::string HelpTable(std::span<const THelpRow> rows) {
  std::size_t width = 0;
  for (const THelpRow& r : rows) width = std::max(width, Utf8Characters(r.Head));
  std::string table;
  for (const THelpRow& r : rows) {
    table += "  ";
    table += r.Head;
    table.append(width - Utf8Characters(r.Head) + 2, ' ');
    AppendWrapped(r.Help, 2 + width + 2, table);
    table += '\n';
  }
  return table;
}
