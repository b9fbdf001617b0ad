/*
 * Walks the text once, measuring the UTF-8 sequence at each position, and copies it, or puts a
 * replacement character in its place when it is malformed or a control character. The control test
 * relies on the measured length, so the measuring comes first.
 */
#include "batch/printable_text.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at s[i], or 0. Overlong forms,
// surrogates and code points above U+10FFFF are not well formed.
size_t SequenceLength(std::string_view s, size_t i) {
  const unsigned char b0 = Byte(s, i);
  size_t length = 0;
  // Bounds for the second byte, narrowed below: after E0 it starts at A0, which shuts out overlong
  // forms, and after ED it ends at 9F, before the surrogates.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text.
  if (i + length > s.size()) return 0;
  const unsigned char b1 = Byte(s, i + 1);
  if (b1 < low || b1 > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(Byte(s, i + k))) return 0;
  return length;
}

bool IsControl(std::string_view s, size_t i, size_t length) {
  const unsigned char b0 = Byte(s, i);
  if (length == 1) return b0 < 0x20 || b0 == 0x7F;
  // U+0080..U+009F are C2 80..C2 9F.
  return length == 2 && b0 == 0xC2 && Byte(s, i + 1) < 0xA0;
}

}  // namespace

std::string PrintableUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      out += kReplacement;
      // Skips one byte only, so E2 41 gives a replacement and then the intact "A".
      ++i;
    } else if (IsControl(text, i, length)) {
      out += kReplacement;
      i += length;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}
