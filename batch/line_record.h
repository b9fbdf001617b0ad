// One input line's answer as one value: the intersection, and the parts a
// run's settings ask for beside it. What the writers write, and what a
// library would hand out; it knows nothing of any format.
#pragma once

#include <optional>
#include <string_view>

#include "batch/batch_exact.h"
#include "batch/distance_answer.h"
#include "kernel/intersection.h"
#include "numbers/convert_error.h"
#include "numbers/faults.h"

struct TLineRecord {
  TIntersection Intersection;
  std::optional<TDistanceAnswer> Distance = {};  // with --distance
  std::optional<TExactOpinion> Exact = {};       // with --exact
};

// The kinds of error a line can get instead of its record; each has a name
// scripts can compare (ErrorCodeName), which stays as it is.
enum class TLineErrorCode : unsigned char {
  EmptyLine,         // no field at all
  FieldCount,        // other than 12 fields
  EmptyField,        // a field with no text
  NotANumber,        // a field that is not a number
  OutOfRange,        // a number too large in magnitude for 80 bits
  Overflow,          // the arithmetic overflowed
  ZeroDivide,        // it divided by zero
  InvalidOperation,  // it met an invalid operation
  LineTooLong,       // a line longer than the tool keeps
};

// A line's error: its kind, the field at fault where one is, and the
// message standard error reports (the text the caller keeps).
struct TLineError {
  TLineErrorCode Code = TLineErrorCode::FieldCount;
  int Field = 0;  // 1 to 12, or 0 where no one field is at fault
  std::string_view Message;
};

// The error of an arithmetic fault (not None) and of a text that is not read.
constexpr TLineErrorCode FaultCode(TFault fault) {
  switch (fault) {
    case TFault::ZeroDivide: return TLineErrorCode::ZeroDivide;
    case TFault::InvalidOp: return TLineErrorCode::InvalidOperation;
    case TFault::None:
    case TFault::Overflow: break;
  }
  return TLineErrorCode::Overflow;
}
constexpr TLineErrorCode ConvertCode(EConvertError::TReason reason) {
  switch (reason) {
    case EConvertError::TReason::Empty: return TLineErrorCode::EmptyField;
    case EConvertError::TReason::OutOfRange: return TLineErrorCode::OutOfRange;
    case EConvertError::TReason::NotANumber: break;
  }
  return TLineErrorCode::NotANumber;
}
constexpr TLineErrorCode FieldCountCode(std::size_t count) {
  return count == 0 ? TLineErrorCode::EmptyLine : TLineErrorCode::FieldCount;
}
