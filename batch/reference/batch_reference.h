// The straightforward answer to one batch line, that the tool's one way of
// answering (AnswerBatchLineInto) is checked against: the plain split, the
// window's reading of the texts and its Find command. Only tests,
// benchmarks and the fuzz target link it.
#pragma once

#include <string>
#include <string_view>

#include "batch/answer_writer.h"
#include "batch/batch_settings.h"
#include "batch/line_record.h"

struct TBatchAnswer {
  bool IsError = false;
  // The error's message, for standard error (empty for a result), its kind
  // and the field at fault (1 to 12, or 0).
  std::string Message;
  TLineErrorCode Code = TLineErrorCode::FieldCount;
  int Field = 0;
  // The message as standard error reports it: the window's, which for a
  // text that is a number with the other separator names the locale's.
  std::string Report;
  // For a result: the Find command's record, and the parts the settings ask
  // for beside it.
  TLineRecord Record;
  TExactVerdict Exact = TExactVerdict::NotAsked;  // the opinion's, where formed
  // The text format's row, without the newline: the window's line (and with
  // exact a tab and the second field), or "Ошибка: " and the message.
  std::string Line;
};

// Runs the Find command on the line's twelve texts with fresh segments. A
// wrong number of texts, a conversion error and an arithmetic fault become
// an error answer, with the message the command's exception would carry. A
// result is the window's line for the same texts, unchanged. With Distance,
// SegmentDistanceStepByStep beside it, whatever the answer.
TBatchAnswer AnswerBatchLine(std::string_view line, const TBatchSettings& settings = {});

// The answer's row as writer writes it, with its newline.
std::string WriteBatchAnswer(const TBatchAnswer& answer, const TAnswerWriter& writer);
