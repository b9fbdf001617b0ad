/*
 * Checks how the UTF-8 helpers count characters and measure sequences. A byte that belongs to no
 * well-formed sequence counts as one character, so each table row has a definite count even when
 * its text is malformed.
 */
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

}  // namespace
