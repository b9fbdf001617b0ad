#include "numbers/quoted_text.h"

#include <array>
#include <cstdint>

namespace {

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at s[i], or 0. Overlong forms,
// surrogates and code points above U+10FFFF are not well formed.
size_t SequenceLength(std::string_view s, size_t i) {
  const unsigned char b0 = Byte(s, i);
  size_t length = 0;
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
  if (i + length > s.size()) return 0;
  const unsigned char b1 = Byte(s, i + 1);
  if (b1 < low || b1 > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(Byte(s, i + k))) return 0;
  return length;
}

// The characters of a text: one well-formed sequence, or one stray byte
// (length 0 there, and the character is one byte long).
size_t CharacterLength(std::string_view s, size_t i) {
  const size_t length = SequenceLength(s, i);
  return length == 0 ? 1 : length;
}

char32_t CodePoint(std::string_view s, size_t i, size_t length) {
  static constexpr unsigned char kLead[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = Byte(s, i) & kLead[length];
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (Byte(s, i + k) & 0x3Fu);
  return c;
}

// Shown as \uHHHH: C1 controls, characters that draw nothing or turn the
// text around, and the quote marks, which would end the quotation early.
bool EscapedCodePoint(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAB || c == 0xBB || c == 0xAD ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

void AppendHex(std::string& out, uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// Appends the characters of s[from, to) as they are shown.
void AppendShown(std::string& out, std::string_view s, size_t from, size_t to) {
  for (size_t i = from; i < to;) {
    const size_t length = SequenceLength(s, i);
    const unsigned char b0 = Byte(s, i);
    if (length == 0 || (length == 1 && (b0 < 0x20 || b0 == 0x7F))) {
      out += "\\x";
      AppendHex(out, b0, 2);
      ++i;
      continue;
    }
    if (length == 1 && b0 == '\\') {
      out += "\\\\";
    } else if (const char32_t c = CodePoint(s, i, length); EscapedCodePoint(c)) {
      out += "\\u";
      AppendHex(out, c, 4);
    } else {
      out.append(s, i, length);
    }
    i += length;
  }
}

}  // namespace

std::string QuotedText(std::string_view text) {
  // One pass counts the characters, finds where the kept start ends and
  // keeps where each of the last kQuotedTextKept characters begins.
  size_t count = 0;
  size_t headEnd = 0;
  std::array<size_t, kQuotedTextKept> recent{};
  for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
    recent[count % kQuotedTextKept] = i;
    ++count;
    if (count == kQuotedTextKept) headEnd = i + CharacterLength(text, i);
  }
  std::string out = "«";
  if (count <= kQuotedTextLimit) {
    AppendShown(out, text, 0, text.size());
    out += "»";
    return out;
  }
  const size_t tailStart = recent[count % kQuotedTextKept];
  AppendShown(out, text, 0, headEnd);
  out += "…";
  AppendShown(out, text, tailStart, text.size());
  out += "» (символов: " + std::to_string(count) + ")";
  return out;
}
