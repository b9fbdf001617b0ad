#include "numbers/quoted_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/utf8.h"

namespace {

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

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
    const size_t length = Utf8SequenceLength(s, i);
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
  std::string out;
  AppendQuotedText(text, out);
  return out;
}

void AppendQuotedText(std::string_view text, std::string& out) {
  // Printable ASCII but '\\', one character a byte and each shown as it
  // is: the common case, without the passes below.
  if (text.size() <= kQuotedTextLimit && std::all_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x7F && b != '\\';
      })) {
    out += "«";
    out += text;
    out += "»";
    return;
  }
  // One pass counts the characters, finds where the kept start ends and
  // keeps where each of the last kQuotedTextKept characters begins.
  size_t count = 0;
  size_t headEnd = 0;
  std::array<size_t, kQuotedTextKept> recent{};
  for (size_t i = 0; i < text.size(); i += Utf8CharacterLength(text, i)) {
    recent[count % kQuotedTextKept] = i;
    ++count;
    if (count == kQuotedTextKept) headEnd = i + Utf8CharacterLength(text, i);
  }
  out += "«";
  if (count <= kQuotedTextLimit) {
    AppendShown(out, text, 0, text.size());
    out += "»";
    return;
  }
  const size_t tailStart = recent[count % kQuotedTextKept];
  AppendShown(out, text, 0, headEnd);
  out += "…";
  AppendShown(out, text, tailStart, text.size());
  out += "» (символов: ";
  out += std::to_string(count);
  out += ")";
}
