// What the machine formats share: the names of a record's values, and where
// its points are. The text writer words the same record in Russian instead.
#pragma once

#include <string_view>

#include "batch/batch_exact.h"
#include "batch/line_record.h"
#include "kernel/intersection.h"

constexpr std::string_view KindName(TIntersectionKind kind) {
  switch (kind) {
    case TIntersectionKind::Point: return "point";
    case TIntersectionKind::Segment: return "segment";
    case TIntersectionKind::Empty: break;
  }
  return "empty";
}

constexpr std::string_view CaseName(TIntersectionCase c) {
  switch (c) {
    case TIntersectionCase::Collinear: return "collinear";
    case TIntersectionCase::Crossing: return "crossing";
    case TIntersectionCase::Parallel: return "parallel";
    case TIntersectionCase::Skew: break;
  }
  return "skew";
}

constexpr std::string_view VerdictName(TExactVerdict verdict) {
  switch (verdict) {
    case TExactVerdict::Agrees: return "agrees";
    case TExactVerdict::Differs: return "differs";
    case TExactVerdict::NotChecked:
    case TExactVerdict::NotAsked: break;
  }
  return "unchecked";
}

// Which of P and Q a record names: the point, the two ends, or, for lines
// that meet outside a segment, P as their meeting point.
struct TNamedPoints {
  bool HasP = false;
  bool HasQ = false;
  bool HasMeeting = false;
};

template <class Point>
constexpr TNamedPoints NamedPoints(const TIntersectionOf<Point>& r) {
  TNamedPoints n;
  n.HasP = r.Kind != TIntersectionKind::Empty;
  n.HasQ = r.Kind == TIntersectionKind::Segment;
  n.HasMeeting = r.Kind == TIntersectionKind::Empty && r.Case == TIntersectionCase::Crossing;
  return n;
}

constexpr std::string_view ErrorCodeName(TLineErrorCode code) {
  switch (code) {
    case TLineErrorCode::EmptyLine: return "empty_line";
    case TLineErrorCode::EmptyField: return "empty_field";
    case TLineErrorCode::NotANumber: return "not_a_number";
    case TLineErrorCode::OutOfRange: return "out_of_range";
    case TLineErrorCode::Overflow: return "overflow";
    case TLineErrorCode::ZeroDivide: return "zero_divide";
    case TLineErrorCode::InvalidOperation: return "invalid_operation";
    case TLineErrorCode::LineTooLong: return "line_too_long";
    case TLineErrorCode::FieldCount: break;
  }
  return "field_count";
}

// The exact opinion's one reason not to check a line: a number or the
// line's span beyond its bound.
inline constexpr std::string_view kExactLimitCode = "exact_limit";
