/*
 * Turns a reason and the failed text into the user's message; the public constructor delegates to
 * the protected one, which keeps its own copy of the text.
 */
#include "numbers/convert_error.h"

#include "numbers/quoted_text.h"

namespace {

std::string ConvertMessage(EConvertError::TReason reason, std::string_view text) {
  switch (reason) {
    case EConvertError::TReason::Empty: return "Пустая строка не является числом.";
    case EConvertError::TReason::OutOfRange:
      return "Число " + QuotedText(text) + " вне допустимого диапазона.";
    // Shares the return after the switch, so a value outside the enumeration gets a message too.
    case EConvertError::TReason::NotANumber: break;
  }
  return QuotedText(text) + " не является числом.";
}

}  // namespace

EConvertError::EConvertError(TReason reason, std::string_view text)
    : EConvertError(reason, text, ConvertMessage(reason, text)) {}

// The message is taken as given, without ConvertMessage's wording.
EConvertError::EConvertError(TReason reason, std::string_view text, const std::string& message)
    : Exception(message), reason_(reason), text_(text) {}
