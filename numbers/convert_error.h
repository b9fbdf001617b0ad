// The error of a text that is not a number: what StrToFloat and the readers
// beside it raise, with the Russian message the user sees.
#pragma once

#include <string>
#include <string_view>

#include "numbers/exception.h"

class EConvertError : public Exception {
 public:
  enum class TReason { Empty, NotANumber, OutOfRange };

  EConvertError(TReason reason, std::string_view text);

  TReason Reason() const noexcept { return reason_; }
  // The text that failed to convert, as given.
  const std::string& Text() const noexcept { return text_; }

 protected:
  // For errors that say more than the text, such as where it was typed.
  EConvertError(TReason reason, std::string_view text, const std::string& message);

 private:
  TReason reason_;
  std::string text_;
};
