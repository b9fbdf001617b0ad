// The intersection of two segments whose ends are exact rationals, decided
// in exact arithmetic: the true geometry of the numbers as typed, beside the
// kernel's decision on their 80-bit values.
#pragma once

#include <array>
#include <string_view>

#include <gmpxx.h>

#include "kernel/intersection.h"
#include "numbers/exception.h"

struct TExactPoint {
  mpq_class X;
  mpq_class Y;
  mpq_class Z;
};

// From A to B; A == B is a point.
struct TExactSegment {
  TExactPoint A;
  TExactPoint B;
};

// The kernel's record over exact points. Kind and the points are the true
// intersection of the two closed segments: a segment's ends come along the
// first segment (from A1 towards B1) and differ; a point or segment end that
// is an input end is that end. Case names the case as the kernel's decision
// order would, decided exactly: Collinear when d1 is parallel to d2 and to
// A2 - A1 (always for a zero-length first segment), then Skew, Crossing
// (P is where the lines meet, also outside a segment) or Parallel.
using TExactIntersection = TIntersectionOf<TExactPoint>;

// No bound: the work grows with the sizes of the rationals given.
TExactIntersection ExactIntersect(const TExactSegment& S1, const TExactSegment& S2);

// The bound on the work of the exact decision from texts: written out in
// full, the twelve numbers together span at most this many decimal places,
// from the highest place of a significant digit (or the units place) to the
// lowest (or the units place). Every line whose numbers keep to a few dozen
// digits within the 80-bit range (about 10^-4951 to 10^4932) fits; the
// decision then costs a few tens of milliseconds at most, and well under a
// megabyte.
inline constexpr long long kExactPlaces = 10000;

// A line beyond the bound: the exact decision is not made. It carries which
// bound and by how much; the program that asked words it for its user (what()
// names a field by its number in the line only).
class EExactLimit : public Exception {
 public:
  enum class TReason {
    Digits,  // one number has more than kExactPlaces significant digits
    Places   // the twelve together span more than kExactPlaces places
  };
  // field: 0..11, the number with too many digits; for Places, -1.
  // amount: its digits, or the line's span (exponents held at
  // kExactExponentLimit count as that).
  EExactLimit(TReason reason, int field, long long amount);
  TReason Reason() const noexcept { return reason_; }
  int Field() const noexcept { return field_; }
  long long Amount() const noexcept { return amount_; }
  // The bound passed: kExactPlaces, for digits and places alike.
  static constexpr long long Limit() noexcept { return kExactPlaces; }

 private:
  TReason reason_;
  int field_;
  long long amount_;
};

// The twelve coordinate texts in field order (the first segment's start x,
// y, z and end x, y, z, then the second's), read exactly with the given
// separator. Raises EConvertError for a text that is not a number (the
// texts StrToFloat refuses, but for its range: exact values have none) and
// EExactLimit for a line beyond the bound; never more than the bound's work.
TExactIntersection ExactIntersectTexts(const std::array<std::string_view, 12>& texts,
                                       char separator);
