/*
 * Finds where UTF-8 characters begin and end. Utf8SequenceLength judges one sequence by its first
 * byte, then its second, then the rest, and both the counter and the well-formedness scan step by
 * its answer. The counter takes a stray byte as one character and goes on; the scan stops there.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const unsigned char b0 = Byte(s, i);
  std::size_t length = 0;
  // The second byte's range, narrowed below for four first bytes: E0 80 would begin an overlong
  // form, ED A0 a surrogate.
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
  // Comes before any later byte is read: a sequence cut off by the end of s gives 0.
  if (i + length > s.size()) return 0;
  const unsigned char b1 = Byte(s, i + 1);
  if (b1 < low || b1 > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (!IsUtf8Continuation(s[i + k])) return 0;
  return length;
}

std::size_t Utf8Characters(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += Utf8CharacterLength(s, i)) ++count;
  return count;
}

std::size_t Utf8WellFormedLength(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time: a paste runs to a gibibyte.
    if (s.size() - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      if ((word & 0x8080808080808080U) == 0) {
        i += 8;
        continue;
      }
    }
    const std::size_t length = Utf8SequenceLength(s, i);
    if (length == 0) return i;
    i += length;
  }
  return i;
}
