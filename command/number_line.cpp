/*
 * Splits a text into words and tests each as a number, or joins twelve field texts into one line.
 * Both ways the parsed values are dropped and the original characters kept, so no digit is lost to
 * rounding.
 */
#include "command/number_line.h"

#include "numbers/blanks.h"
#include "numbers/text_to_float.h"

namespace {

bool IsParting(char c) { return IsBlank(c) || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::array<std::string, 12>> FindTwelveNumbers(std::string_view text,
                                                             char separator) {
  std::array<std::string, 12> texts;
  std::size_t count = 0, i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && IsParting(text[i])) ++i;
    if (i == n) break;
    const std::size_t start = i;
    while (i < n && !IsParting(text[i])) ++i;
    // A thirteenth word settles it, however long the rest.
    if (count == texts.size()) return std::nullopt;
    const std::string_view word = text.substr(start, i - start);
    Extended value;
    EConvertError::TReason reason;
    if (!TryStrToFloat(word, separator, value, reason)) return std::nullopt;
    texts[count++] = std::string(word);
  }
  // Fewer than twelve words, down to a blank text, which leaves count at 0.
  if (count != texts.size()) return std::nullopt;
  return texts;
}

std::string CoordinatesLine(const TCoordinateTexts& texts) {
  TSegment3 Seg1, Seg2;
  // Called for its check alone: a bad field raises here, before any text is joined, and the
  // segments go unused.
  ReadSegments(texts, Seg1, Seg2);
  std::string line;
  for (int field = 0; field < 12; ++field) {
    const std::string text = texts.Text(field);
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (field > 0) line += ' ';
    line.append(text, b, e - b);
  }
  return line;
}
