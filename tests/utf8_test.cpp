#include "text/utf8.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(Utf8, CountsWellFormedSequencesAndStrayBytesAsOneCharacterEach) {
  const struct {
    std::string_view text;
    std::size_t characters;
  } rows[] = {
      {""sv, 0},
      {"abc"sv, 3},
      {"Пересечение"sv, 11},
      {"x\u20ACy"sv, 3},          // three bytes
      {"\xF0\x9F\x98\x80"sv, 1},  // four bytes
      {"\x80\x80"sv, 2},          // stray continuation bytes
      {"\xC0\xAF"sv, 2},          // an overlong '/'
      {"\xED\xA0\x80"sv, 3},      // a surrogate
      {"\xF4\x90\x80\x80"sv, 4},  // above U+10FFFF
      {"\xD0"sv, 1},              // cut short
      {"a\0b"sv, 3},
  };
  for (const auto& row : rows) EXPECT_EQ(Utf8Characters(row.text), row.characters) << row.text;
}

TEST(Utf8, SequenceLengthIsZeroWhereNoSequenceStarts) {
  EXPECT_EQ(Utf8SequenceLength("д", 0), 2U);
  // Offset 1 is the second byte of "д" (D0 B4). No sequence starts there, yet its character length
  // is 1.
  EXPECT_EQ(Utf8SequenceLength("д", 1), 0U);
  EXPECT_EQ(Utf8CharacterLength("д", 1), 1U);
  EXPECT_TRUE(IsUtf8Continuation('\xB4'));
  EXPECT_FALSE(IsUtf8Continuation('\xD0'));
  EXPECT_FALSE(IsUtf8Continuation('a'));
}

// The offset of the first byte no well-formed sequence takes: the pasted
// text's check, so every way a sequence can be wrong, at the start, inside,
// past a run of ASCII longer than a word, and at the very end.
TEST(Utf8, WellFormedLengthStopsAtTheFirstIllFormedByte) {
  const struct {
    std::string_view text;
    std::size_t wellFormed;
  } rows[] = {
      {""sv, 0},
      {"abc"sv, 3},
      {"0 0 0 2 0 0 1 -1 0 1 1 0\n"sv, 25},
      {"Пересечение"sv, 22},
      {"x\u20ACy\U0001F600\U0010FFFF"sv, 13},
      {"a\0b"sv, 3},
      {"\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000"sv, 21},
      {"abc\xFF"sv, 3},
      {"abc\xF8"sv, 3},
      {"\xFC\x80\x80\x80\x80\x80"sv, 0},  // a six-byte form
      {"\xF8\x88\x80\x80\x80"sv, 0},      // a five-byte form
      {"\xFE"sv, 0},
      {"abcdefghijklmnop\xFF"sv, 16},  // past two words of ASCII
      {"abcdefgh\x80ijklmnop"sv, 8},   // a continuation where a word starts
      {"abcdefg\x80hijklmnop"sv, 7},   // inside a word
      {"a\x80"sv, 1},                  // a lone continuation byte
      {"\xBF"sv, 0},
      {"\xC0\xAF"sv, 0},  // an overlong '/'
      {"\xC1\xBF"sv, 0},
      {"\xE0\x80\xAF"sv, 0},      // overlong in three bytes
      {"\xF0\x80\x80\xAF"sv, 0},  // and in four
      {"д\xED\xA0\x80"sv, 2},     // a high surrogate
      {"\xED\xBF\xBF"sv, 0},      // a low one
      {"\xF4\x90\x80\x80"sv, 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80"sv, 0},
      {"abc\xD0"sv, 3},  // cut short at the end
      {"abc\xE2\x82"sv, 3},
      {"abc\xF0\x9F\x98"sv, 3},
      {"\xE2\x82x"sv, 0},     // cut short inside
      {"\xD0\xD0\xB4"sv, 0},  // a lead byte where a continuation should be
  };
  for (const auto& row : rows)
    EXPECT_EQ(Utf8WellFormedLength(row.text), row.wellFormed) << row.text;
}

}  // namespace
