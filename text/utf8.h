// UTF-8 text by characters, the one way every layer counts and cuts it: a
// character is a well-formed UTF-8 sequence, or a stray byte on its own.
#pragma once

#include <cstddef>
#include <string_view>

// A byte that continues a sequence (10xxxxxx).
inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the well-formed sequence at s[i], or 0 when there is none
// there. Overlong forms, surrogates and code points above U+10FFFF are not
// well formed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

// The length of the character at s[i]: its sequence's, or 1 for a stray byte.
inline std::size_t Utf8CharacterLength(std::string_view s, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(s, i);
  return length == 0 ? 1 : length;
}

// How many characters s holds.
std::size_t Utf8Characters(std::string_view s);

// How far s is well-formed UTF-8 from its start: s.size() when all of it
// is, else the offset of the first byte that no well-formed sequence takes.
std::size_t Utf8WellFormedLength(std::string_view s);
