// Numbers as the programs read and write them: with the decimal separator
// of the C library's current locale (LC_NUMERIC, as set by setlocale), or
// with one given.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "intersect3d/export.h"
#include "intersect3d/faults.h"
#include "intersect3d/records.h"

namespace intersect3d {

// The decimal point of the current LC_NUMERIC locale, or '.' when that is
// not one character. "C" until the program calls setlocale.
INTERSECT3D_API char LocaleSeparator() noexcept;

// [blanks][sign]digits[sep digits][(E|e)[sign]digits][blanks], correctly
// rounded to the nearest extended value; EConvertError (Field -1) for
// anything else and for a value that rounds to infinity.
INTERSECT3D_API long double StrToFloat(std::string_view text, char separator);
inline long double StrToFloat(std::string_view text) { return StrToFloat(text, LocaleSeparator()); }

// StrToFloat without the exception: false and why where it would raise.
INTERSECT3D_API bool TryStrToFloat(std::string_view text, char separator, long double& value,
                                   EConvertError::TReason& reason);

// 15 significant digits, ties to even; "0" for a zero of either sign; fixed
// notation for decimal exponents -5..14, otherwise d.dddE[-]x.
INTERSECT3D_API std::string FloatToStr(long double value, char separator);
inline std::string FloatToStr(long double value) { return FloatToStr(value, LocaleSeparator()); }

// The fewest digits that read back to the same bits, '.' whatever the
// locale ("-0" for negative zero): the batch tool's json and tsv numbers.
// A value that is not finite, which no answer holds, gives FloatToStr's
// "INF", "-INF" or "NAN".
INTERSECT3D_API std::string FloatToRoundTripStr(long double value);

// The twelve texts of a case in field order (the first segment's start x,
// y, z and end x, y, z, then the second's), read as the programs read their
// fields; EConvertError names the first field that is not a number.
INTERSECT3D_API void ReadSegments(const std::array<std::string_view, 12>& texts, char separator,
                                  TSegment3& S1, TSegment3& S2);

// The programs' result line for the answer, numbers by FloatToStr.
INTERSECT3D_API std::string ResultLine(const TIntersection& answer, char separator);
inline std::string ResultLine(const TIntersection& answer) {
  return ResultLine(answer, LocaleSeparator());
}

}  // namespace intersect3d
