/*
 * Scans a text once, first as sign, digits and separator, then, if something else stops that,
 * looks for an exponent to bound. It does not validate: a text with stray characters can still
 * return true.
 */
#include "exact/exact_text_shape.h"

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
      // May wrap beyond 19 digits; Plain is then false and the value unused.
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
    // Multiplying by the inverse modulo 2^64 tests divisibility: 0.5 gives 5 * inverse = 1, within
    // the limit; 0.1 gives the inverse itself, far above it.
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
