// One line of the batch tool: its twelve blank-separated texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The texts of one input line, in field order, and how many there were.
// Only the first twelve are kept; Count goes on counting past them.
struct TBatchFields {
  std::array<std::string_view, 12> Texts;
  size_t Count = 0;
};

// What is wrong with a line that does not hold exactly twelve texts.
std::string FieldCountMessage(size_t count);
// The same appended to out.
void AppendFieldCountMessage(size_t count, std::string& out);
