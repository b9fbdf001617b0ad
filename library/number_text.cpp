/*
 * Wraps the number reading and printing routines for the public API. Calls that convert numbers
 * hold a float environment while they work, and the global EConvertError's reasons become the
 * public ones on the way out. Reading goes through the global TryStrToFloat, which reports failure
 * by value; the exceptions are built here, with the field's number when a whole case is read.
 */
#include "intersect3d/number_text.h"

#include <cmath>

#include "command/find_command.h"
#include "command/result_text.h"
#include "library/float_environment.h"
#include "library/kernel_records.h"
#include "numbers/decimal_separator.h"
#include "numbers/float_text.h"
#include "numbers/round_trip_text.h"
#include "numbers/text_to_float.h"

namespace {

// Converts by number, so both TReason lists must keep the same order.
intersect3d::EConvertError::TReason PublicOf(EConvertError::TReason reason) {
  return static_cast<intersect3d::EConvertError::TReason>(reason);
}

// The text's own message, as StrToFloat words it.
[[noreturn]] void RaiseConvertError(EConvertError::TReason reason, std::string_view text) {
  // Built for its wording alone and not thrown; the public exception takes its own copy of the
  // text and message.
  const EConvertError cause(reason, text);
  throw intersect3d::EConvertError(PublicOf(reason), std::string(text), -1, cause.what());
}

}  // namespace

namespace intersect3d {

char LocaleSeparator() noexcept { return ::LocaleDecimalSeparator(); }

bool TryStrToFloat(std::string_view text, char separator, long double& value,
                   EConvertError::TReason& reason) {
  const TFloatEnvironment environment;
  ::EConvertError::TReason why = ::EConvertError::TReason::Empty;
  // On success reason is left as the caller had it.
  if (::TryStrToFloat(text, separator, value, why)) return true;
  reason = PublicOf(why);
  return false;
}

long double StrToFloat(std::string_view text, char separator) {
  const TFloatEnvironment environment;
  long double value = 0;
  ::EConvertError::TReason why = ::EConvertError::TReason::Empty;
  if (!::TryStrToFloat(text, separator, value, why)) RaiseConvertError(why, text);
  return value;
}

std::string FloatToStr(long double value, char separator) {
  const TFloatEnvironment environment;
  return ::FloatToStr(value, separator);
}

std::string FloatToRoundTripStr(long double value) {
  const TFloatEnvironment environment;
  // No text reads back to these: FloatToStr's, rather than digits of nothing.
  if (!std::isfinite(value)) return ::FloatToStr(value, '.');
  return ::FloatToRoundTripStr(value);
}

void ReadSegments(const std::array<std::string_view, 12>& texts, char separator, TSegment3& S1,
                  TSegment3& S2) {
  const TFloatEnvironment environment;
  // The index here is the field number reported in an error, so this order must match that of the
  // texts.
  long double* const fields[12] = {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
                                   &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
  for (int field = 0; field < 12; ++field) {
    const std::string_view text = texts[static_cast<size_t>(field)];
    ::EConvertError::TReason why = ::EConvertError::TReason::Empty;
    // Values go straight into the caller's segments: if text 7 fails, texts 0 to 6 have already
    // replaced S1 and S2.A.X.
    if (!::TryStrToFloat(text, separator, *fields[field], why))
      throw EConvertError(PublicOf(why), std::string(text), field,
                          FieldConvertMessage(why, text, field));
  }
}

std::string ResultLine(const TIntersection& answer, char separator) {
  const TFloatEnvironment environment;
  // ResultLineOf calls this for each point it prints; semicolons keep coordinates apart even with
  // a decimal comma, as in (1,5;0;-2).
  return ResultLineOf(KernelOf(answer), [separator](const ::TPoint3& p) {
    return '(' + ::FloatToStr(p.X, separator) + ';' + ::FloatToStr(p.Y, separator) + ';' +
           ::FloatToStr(p.Z, separator) + ')';
  });
}

}  // namespace intersect3d
