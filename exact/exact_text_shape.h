// One pass over an input text that tells, without reading its value,
// whether the exact filter may take it and how: plain digits, exact, small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Whether the text is certainly within ExactIntersectTexts' bound without
// reading its digits: at most 64 characters and an exponent of at most 4000,
// if any, use no place beyond 4064 either side of the units, and twelve such
// span at most 8128 places. exact tells whether it names an extended value
// exactly: no exponent, and at most 19 digits D, f of them after the
// separator, with 5^f dividing D (D / 10^f is then D / 5^f times 2^-f).
struct TTextShape {
  bool Exact = false;
  bool Plain = false;  // [sign]digits[separator digits], at most 19 digits
  bool Negative = false;
  uint64_t Digits = 0;
  size_t Fraction = 0;  // digits after the separator
};

bool ClassifyText(std::string_view text, char separator, TTextShape& shape);

// No digit but 0 before the exponent: the text of a number is an exact zero.
// Inline: the binary and the error-bound tries ask it alike.
inline bool IsZeroText(std::string_view text) {
  for (const char c : text) {
    if (c == 'e' || c == 'E') return true;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

// True only where a number's text has a value N / 10^f with f <= 15: at
// most 16 characters, and no exponent unless in three ("1e5", an integer).
// Inline: it is asked of every field.
inline bool HasAtMost15Places(std::string_view text) {
  static constexpr char kDigits[4] = {'0', '0', '0', '0'};
  const size_t length = text.size();
  if (length > 16) return false;
  // Fewer than four characters need no look; four digits stand in for
  // them, so that there is no branch on the length.
  const bool tiny = length < 4;
  const char* const p = tiny ? kDigits : text.data();
  const size_t n = tiny ? 4 : length;
  // Four loads of four bytes that cover the text; a byte that is 'e' once
  // 0x20 is set is 'e' or 'E'.
  const size_t last = n - 4;
  const size_t second = (last + 2) / 3;  // no gap above 4 from 0, to last
  uint32_t w[4];
  std::memcpy(&w[0], p, 4);
  std::memcpy(&w[1], p + second, 4);
  std::memcpy(&w[2], p + last - second, 4);
  std::memcpy(&w[3], p + last, 4);
  const uint64_t low = static_cast<uint64_t>(w[0]) << 32 | w[1];
  const uint64_t high = static_cast<uint64_t>(w[2]) << 32 | w[3];
  auto hasE = [](uint64_t word) {
    const uint64_t x = (word | 0x2020202020202020U) ^ 0x6565656565656565U;
    return ((x - 0x0101010101010101U) & ~x & 0x8080808080808080U) != 0;
  };
  return !(hasE(low) || hasE(high));
}
