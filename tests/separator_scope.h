// The one way tests set the default decimal separator.
#pragma once

#include "numbers/number_text.h"

// Sets the default decimal separator for one scope and puts the old one back.
class TSeparatorScope {
 public:
  explicit TSeparatorScope(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~TSeparatorScope() { SetDecimalSeparator(saved_); }
  TSeparatorScope(const TSeparatorScope&) = delete;
  TSeparatorScope& operator=(const TSeparatorScope&) = delete;

 private:
  char saved_;
};
