/*
 * Swaps the separator and tries the conversion, giving a sentence only when the swapped text reads
 * as a number.
 */
#include "numbers/separator_hint.h"

#include "numbers/quoted_text.h"
#include "numbers/text_to_float.h"

std::string SeparatorHint(std::string_view text, char separator) {
  if (separator != '.' && separator != ',') return "";
  const char other = separator == '.' ? ',' : '.';
  if (text.find(other) == std::string_view::npos) return "";
  std::string mended(text);
  // Every occurrence changes: with '.', 1,234.5 becomes 1.234.5, which fails to convert and gives
  // no hint.
  for (char& c : mended)
    if (c == other) c = separator;
  Extended value;
  EConvertError::TReason reason;
  if (!TryStrToFloat(mended, separator, value, reason)) return "";
  return std::string(" В этой локали дробная часть отделяется ") +
         (separator == ',' ? "запятой: " : "точкой: ") + QuotedText(mended) + ".";
}
