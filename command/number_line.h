// A case as one line of twelve numbers, both ways: the twelve texts a pasted
// text holds when it is a whole case, and the twelve fields written as the
// line the batch tool reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "command/find_command.h"
#include "numbers/decimal_separator.h"

// The twelve texts of text, in field order, when it holds exactly twelve
// numbers (as StrToFloat reads them with separator) parted by blanks, tabs
// and line ends, with nothing else but such characters around them;
// otherwise nothing.
std::optional<std::array<std::string, 12>> FindTwelveNumbers(std::string_view text, char separator);
inline std::optional<std::array<std::string, 12>> FindTwelveNumbers(std::string_view text) {
  return FindTwelveNumbers(text, DecimalSeparator());
}

// The twelve texts as one line, each trimmed of its blanks and one blank
// between them, so the batch tool reads the same twelve numbers. A text that
// is not a number raises EFieldConvertError, as ReadSegments would.
std::string CoordinatesLine(const TCoordinateTexts& texts);
