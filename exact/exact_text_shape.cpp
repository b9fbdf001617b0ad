#include "exact/exact_text_shape.h"

#include <cstdint>
#include <cstring>

#include "exact/exact_intersection.h"
#include "numbers/powers.h"

bool ClassifyText(std::string_view text, char separator, TTextShape& shape) {
  static_assert(2 * (4000 + 64) <= kExactPlaces);
  bool& exact = shape.Exact;
  exact = false;
  const size_t n = text.size();
  if (n > 64) return false;
  shape.Negative = n != 0 && text[0] == '-';
  size_t i = n != 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  uint64_t digits = 0;
  size_t count = 0;
  size_t fraction = 0;
  bool separated = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      ++count;
      fraction += separated ? 1 : 0;
    } else if (c == separator && !separated) {
      separated = true;
    } else {
      break;
    }
  }
  if (i == n) {
    shape.Plain = count != 0 && count <= 19;
    shape.Digits = digits;
    shape.Fraction = fraction;
    exact = shape.Plain && digits * kInversePow5[fraction] <= kMaxMultipleOf5[fraction];
    return true;
  }
  while (i < n && text[i] != 'e' && text[i] != 'E') ++i;
  if (i == n) return true;
  ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int exponent = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    exponent = exponent * 10 + (text[i] - '0');
    if (exponent > 4000) return false;
  }
  return true;
}

bool IsZeroText(std::string_view text) {
  for (const char c : text) {
    if (c == 'e' || c == 'E') return true;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

bool IsShortPlainText(std::string_view text) {
  const size_t n = text.size();
  if (n > 16) return false;
  // An exponent has a digit on either side, so "1e5" is the shortest.
  if (n < 4) return n < 3 || (text[1] | 0x20) != 'e';
  // Four loads of four bytes that cover the text; a byte that is 'e' once
  // 0x20 is set is 'e' or 'E'.
  const size_t last = n - 4;
  const size_t second = (last + 2) / 3;  // no gap above 4 from 0, to last
  uint32_t w[4];
  std::memcpy(&w[0], text.data(), 4);
  std::memcpy(&w[1], text.data() + second, 4);
  std::memcpy(&w[2], text.data() + last - second, 4);
  std::memcpy(&w[3], text.data() + last, 4);
  const uint64_t low = static_cast<uint64_t>(w[0]) << 32 | w[1];
  const uint64_t high = static_cast<uint64_t>(w[2]) << 32 | w[3];
  auto hasE = [](uint64_t word) {
    const uint64_t x = (word | 0x2020202020202020U) ^ 0x6565656565656565U;
    return ((x - 0x0101010101010101U) & ~x & 0x8080808080808080U) != 0;
  };
  return !hasE(low) && !hasE(high);
}
