// The Find command, free of any toolkit: twelve coordinate texts in, one
// result line out. The window's button and the batch tool both run it.
#pragma once

#include <string>
#include <string_view>

#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "numbers/number_text.h"

// The twelve coordinate texts, index 0..11 in field order: the first segment's
// start x, y, z and end x, y, z, then the second segment's.
class TCoordinateTexts {
 public:
  virtual ~TCoordinateTexts() = default;
  virtual std::string Text(int index) const = 0;
};

// The result box as the command uses it.
class TResultBox {
 public:
  virtual ~TResultBox() = default;
  virtual void Clear() = 0;
  // Appends one line at the end.
  virtual void Add(const std::string& line) = 0;
};

// A conversion error that names the field it happened in.
class EFieldConvertError : public EConvertError {
 public:
  EFieldConvertError(const EConvertError& cause, int field);
  int Field() const noexcept { return field_; }

 private:
  int field_;
};

// "x начала первого отрезка" for field 0, and so on: which coordinate a field holds.
std::string FieldName(int field);

// Why a line is beyond the exact second opinion's bound, as the batch tool
// and the library say it: field (0..11) has amount significant digits, or,
// where digits is false, the line's numbers span amount places; limit is
// the bound passed. The exact layer raises these as data (EExactLimit).
std::string ExactLimitReason(bool digits, int field, long long amount, long long limit);

// The message of an EFieldConvertError.
std::string FieldConvertMessage(EConvertError::TReason reason, std::string_view text, int field);
// The same appended to out, with no text of its own made: for the batch
// tool, which says it for every line of bad input.
void AppendFieldConvertMessage(EConvertError::TReason reason, std::string_view text, int field,
                               std::string& out);

// Converts the twelve texts in order with StrToFloat, storing each value at
// once; on a text that is not a number raises EFieldConvertError, the fields
// before it keeping their new values.
void ReadSegments(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2);

// Where ReadSegments would raise: the field, why, and its text.
struct TReadFailure {
  int Field = -1;
  EConvertError::TReason Reason = EConvertError::TReason::Empty;
  std::string Text;
};

// ReadSegments without the exception, for callers that meet many bad texts:
// false and the failure where ReadSegments would raise.
bool TryReadSegments(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2,
                     TReadFailure& failure);

// Clears the box, decides how the two segments meet and appends the one line;
// returns the answer the line was made from. An arithmetic fault raises
// EMathError and leaves the box empty.
TIntersection WriteIntersection(const TSegment3& Seg1, const TSegment3& Seg2, TResultBox& box);

// ReadSegments, then WriteIntersection: the whole command, as the window's
// button runs it; returns the answer the line was made from.
inline TIntersection RunFindCommand(const TCoordinateTexts& texts, TSegment3& Seg1, TSegment3& Seg2,
                                    TResultBox& box) {
  ReadSegments(texts, Seg1, Seg2);
  return WriteIntersection(Seg1, Seg2, box);
}
