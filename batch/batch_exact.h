// The batch tool's exact second opinion on one answered line, as a record.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_line.h"
#include "batch/distance_answer.h"
#include "exact/exact_answer.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_distance.h"
#include "exact/exact_intersection.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"
#include "numbers/decimal_separator.h"

enum class TExactVerdict { NotAsked, Agrees, Differs, NotChecked };

struct TExactOpinion {
  // User-provided, so that a value-initialised one (std::optional's
  // emplace()) is not first cleared whole: about two kilobytes a line.
  TExactOpinion() {}

  TExactVerdict Verdict = TExactVerdict::NotChecked;
  // The exact answer as the result line prints it; for NotChecked, empty;
  // for Agrees, perhaps only its kind and case (its points print as the
  // 80-bit answer's).
  TExactAnswer Answer;
  // The exact decision's own record, with its rationals, when asked for.
  std::optional<TExactIntersection> Exact;
  // The same record as fractions, in Exact's place, where the line's
  // numbers were decided in fixed-width integers.
  std::optional<TFractionIntersection> Fractions;
  // For NotChecked: why, as a sentence that names the bound, and where one
  // number is beyond it, its field (1 to 12; 0 where the line's span is).
  std::string Reason;
  int ReasonField = 0;
  // With --distance, the exact distance and closest pair; for NotChecked, none.
  std::optional<TExactDistance> Distance;
};

// Whether the 80-bit distance and the exact one print alike: the distance to
// 15 digits, and each closest point as a result line prints points.
bool DistanceAgreesAsPrinted(const TSegmentDistance& found, const TExactDistance& exact);

// Whether the 80-bit answer and the exact one are the same as the result
// line prints them: the same kind (the two empty answers, whatever their
// case, count as one) and each named point with the same 15-digit
// coordinates. Records, not texts, are compared.
bool AgreesAsPrinted(const TIntersection& found, const TExactAnswer& exact);

// The intersection of the segments whose ends are the exact values of the
// twelve texts, set against found, the Find command's record for the same
// texts (read with separator); S1 and S2 are the segments it read
// from them. With rationals, the exact record too (Exact or Fractions). Never
// raises for texts the Find command read; a line beyond the exact bound is
// not checked. With distance (the line's, when asked for), the exact
// distance too, and the verdict agrees only when distance did not fault
// and prints as the exact one.
TExactOpinion ExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           const TIntersection& found, bool rationals = false,
                           const TDistanceAnswer* distance = nullptr,
                           char separator = DecimalSeparator());

// ExactOpinion formed where it is kept: opinion, a new one.
void FormExactOpinion(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                      const TIntersection& found, bool rationals, const TDistanceAnswer* distance,
                      char separator, TExactOpinion& opinion);
