// The batch tool's exact second opinion on one answered line.
#pragma once

#include <string>
#include <string_view>

#include "batch/batch_line.h"
#include "kernel/geometry.h"

struct TExactOpinion {
  TExactVerdict Verdict = TExactVerdict::NotChecked;
  // The second field: "Точный расчёт совпадает", "Точный расчёт: " and the
  // exact answer's line, or "Точный расчёт не выполнен: " and why.
  std::string Field;
};

// The intersection of the segments whose ends are the exact values of the
// twelve texts, set against line, the Find command's line for the same texts;
// S1 and S2 are the segments it read from them.
// They agree when both lines are the same but for the two empty lines, which
// count as one. Never raises for texts the Find command read; a line beyond
// the exact bound is not checked.
TExactOpinion ExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           std::string_view line);
