// One line of the batch tool: twelve blank-separated texts in, one line out.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// The texts of one input line, in field order, and how many there were.
// Only the first twelve are kept; Count goes on counting past them.
struct TBatchFields {
  std::array<std::string_view, 12> Texts;
  size_t Count = 0;
};

// Splits at runs of blanks (spaces and tabs); a '\r' ending the line counts as
// a blank, so CRLF input reads as LF input. The views point into line.
TBatchFields SplitBatchFields(std::string_view line);

// What is wrong with a line that does not hold exactly twelve texts.
std::string FieldCountMessage(size_t count);

enum class TExactVerdict { NotAsked, Agrees, Differs, NotChecked };

struct TBatchAnswer {
  bool IsError = false;
  // What goes to standard output, without the newline: the Find command's
  // line, or "Ошибка: " and the message.
  std::string Line;
  // The error's message, for standard error; empty for a result.
  std::string Message;
  // The exact second opinion's verdict, asked only with exact and for a result.
  TExactVerdict Exact = TExactVerdict::NotAsked;
};

// The error answer with this message.
TBatchAnswer ErrorAnswer(std::string message);

// Runs the Find command on the line's twelve texts with fresh segments. A wrong
// number of texts, a conversion error and an arithmetic fault become an error
// answer, with the message the command's exception would carry; a message that quotes a field shows it printably, whatever bytes it
// holds. A result is the window's line for the same texts, unchanged.
//
// With exact, a result line gets a tab and the exact second opinion
// (ExactOpinion) as its second field; an error line stays as it is.
TBatchAnswer AnswerBatchLine(std::string_view line, bool exact = false);
