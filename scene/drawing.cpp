/*
 * Estimates text size without a font or display: each UTF-8 character is decoded, given an advance
 * by its kind, and the sum is scaled to the pixel size.
 */
#include "scene/drawing.h"

#include <cstdint>

#include "text/utf8.h"

namespace {

// DejaVu Sans's advance widths in thousandths of the size, by kind.
int Advance(char32_t c) {
  if (c >= '0' && c <= '9') return 636;
  if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '!') return 318;
  if (c == '(' || c == ')' || c == '[' || c == ']') return 390;
  if (c == '-') return 361;
  if (c == 0x2014) return 1000;                // em dash
  if (c == 0x00AB || c == 0x00BB) return 557;  // guillemets
  if (c >= 0x2080 && c <= 0x2089) return 400;  // subscript digits
  if (c >= 'A' && c <= 'Z') return 690;
  if (c >= 0x0410 && c <= 0x042F) return 700;  // Cyrillic capitals
  if (c == 'i' || c == 'j' || c == 'l') return 278;
  if (c == 'm' || c == 0x0448 || c == 0x0449 || c == 0x0436 || c == 0x044B) return 880;
  return 600;
}

}  // namespace

int TApproximateMetrics::Width(std::string_view text) const {
  std::int64_t thousandths = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8CharacterLength(text, i);
    // Masks off the lead byte's length bits, leaving 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    char32_t c = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<char32_t>(static_cast<unsigned char>(text[i + k])) & 0x3FU);
    thousandths += Advance(c);
    i += length;
  }
  // Rounding up once, after the sum, adds less than a pixel to the whole text: "A1" at size 12 is
  // 1326 * 12 = 15912 thousandths, so 16.
  return static_cast<int>((thousandths * size_ + 999) / 1000);
}

// Ascent 0.928 and descent 0.236 of the size.
int TApproximateMetrics::LineHeight() const { return (size_ * 1164 + 999) / 1000; }

// Also rounded up: size 12 gives 3, within a line height of 14.
int TApproximateMetrics::Descent() const { return (size_ * 236 + 999) / 1000; }
